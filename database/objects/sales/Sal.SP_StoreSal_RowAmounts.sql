-- The amounts of an older shop sale's rows (one row with p_radif, else all) after their factors, in one
-- statement: INC and DEC the sums of the row's additions and deductions (Sal.Tbl_StoreSal_Avamel), OrganFee
-- the organisation's share (Per2 per cent) of Qty x Rate in whole rials, CustomerFee the rest with the
-- additions and less the deductions, so that the two shares always make the row's total. Only for the
-- sale's own functions, which checked the user's rights and hold the sale under its version.
CREATE OR REPLACE FUNCTION Sal.SP_StoreSal_RowAmounts(p_company integer, p_recno integer,
                                                      p_radif integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    UPDATE Sal.Tbl_StoreSal_List l
       SET INC = f.Inc, DEC = f.Dec, OrganFee = f.Organ, CustomerFee = l.Qty * l.Rate + f.Inc - f.Dec - f.Organ
      FROM (SELECT r.Radif,
                   coalesce(sum(a.AmountBelong) FILTER (WHERE a.IndexType = 1), 0) AS Inc,
                   coalesce(sum(a.AmountBelong) FILTER (WHERE a.IndexType = 2), 0) AS Dec,
                   round(r.Qty * r.Rate * r.Per2 / 100, 0) AS Organ
              FROM Sal.Tbl_StoreSal_List r
              LEFT JOIN Sal.Tbl_StoreSal_Avamel a ON a.Company = r.Company AND a.RefRecNo = r.RefRecNo
                                                 AND a.Radif = r.Radif
             WHERE r.Company = p_company AND r.RefRecNo = p_recno AND (p_radif IS NULL OR r.Radif = p_radif)
             GROUP BY r.Radif, r.Qty, r.Rate, r.Per2) f
     WHERE l.Company = p_company AND l.RefRecNo = p_recno AND l.Radif = f.Radif
       AND (l.INC, l.DEC, l.OrganFee, l.CustomerFee)
           IS DISTINCT FROM (f.Inc, f.Dec, f.Organ, l.Qty * l.Rate + f.Inc - f.Dec - f.Organ);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_StoreSal_RowAmounts(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_StoreSal_RowAmounts IS
    'Works out the additions, deductions and both shares of an older shop sale''s rows from their factors. Called by Sal.SP_StoreSal_UpdateSum, Sal.SP_Tbl_StoreSal_List_Post, Sal.SP_StoreSal_RemoveDiscount, Sal.SP_StoreSal_StoreGifts and Sal.SP_StoreSal_StoreFactors.';
