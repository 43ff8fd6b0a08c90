-- The amounts of an older shop sale's rows (one row with p_radif, else all) after their factors, in one
-- statement: INC and DEC the sums of the row's additions and deductions (Sal.Tbl_StoreSal_Avamel), OrganFee
-- the organisation's share (Per2 per cent) of Qty x Rate in whole rials, CustomerFee the rest with the
-- additions and less the deductions, so that the two shares always make the row's total. Right 3390; an
-- open sale only (Sal.Trg_StoreSal_Parts_State). Company from the session.
CREATE OR REPLACE FUNCTION Sal.SP_StoreSal_UpdateSum(p_recno integer, p_company integer, p_radif integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(3390) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    UPDATE Sal.Tbl_StoreSal_List l
       SET INC = f.Inc, DEC = f.Dec, OrganFee = f.Organ, CustomerFee = l.Qty * l.Rate + f.Inc - f.Dec - f.Organ
      FROM (SELECT r.Radif,
                   coalesce(sum(a.AmountBelong) FILTER (WHERE a.IndexType = 1), 0) AS Inc,
                   coalesce(sum(a.AmountBelong) FILTER (WHERE a.IndexType = 2), 0) AS Dec,
                   round(r.Qty * r.Rate * r.Per2 / 100, 0) AS Organ
              FROM Sal.Tbl_StoreSal_List r
              LEFT JOIN Sal.Tbl_StoreSal_Avamel a ON a.Company = r.Company AND a.RefRecNo = r.RefRecNo
                                                 AND a.Radif = r.Radif
             WHERE r.Company = v_company AND r.RefRecNo = p_recno AND (p_radif IS NULL OR r.Radif = p_radif)
             GROUP BY r.Radif, r.Qty, r.Rate, r.Per2) f
     WHERE l.Company = v_company AND l.RefRecNo = p_recno AND l.Radif = f.Radif
       AND (l.INC, l.DEC, l.OrganFee, l.CustomerFee)
           IS DISTINCT FROM (f.Inc, f.Dec, f.Organ, l.Qty * l.Rate + f.Inc - f.Dec - f.Organ);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_StoreSal_UpdateSum(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_StoreSal_UpdateSum(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_StoreSal_UpdateSum IS
    'Works out the additions, deductions and both shares of an older shop sale''s rows from their factors. Called by Sal.SP_Tbl_StoreSal_List_Post and StoreSalData::pUpdateSum.';
