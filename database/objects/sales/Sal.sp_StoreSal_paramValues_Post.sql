-- The answers to an older shop sale's sale-type parameters (right 3390; an open sale only, held for every
-- writer by Sal.Trg_StoreSal_Parts_State): with p_delete 1 all of the sale's answers go (none there
-- changes nothing); with p_row 0 the sale's answers are made afresh, one a parameter of its sale type in
-- Radif order, empty; otherwise the answer of row p_row takes p_value. The type named must be the sale's
-- own. Company from the session. p_version: the sale's version (sal.storesal) as the till read it, checked
-- under the sale's lock (SQLSTATE TV001 for a sale changed or deleted since).
DROP FUNCTION IF EXISTS Sal.sp_StoreSal_paramValues_Post(integer, integer, integer, integer, text, integer);
CREATE OR REPLACE FUNCTION Sal.sp_StoreSal_paramValues_Post(p_recno integer, p_company integer, p_saltype integer,
                                                           p_row integer, p_value text, p_delete integer,
                                                           p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_type integer;
    v_found boolean;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(3390) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT s.RNSalType INTO v_type FROM Sal.Tbl_StoreSal s WHERE s.Company = v_company AND s.RecNo = p_recno FOR UPDATE;
    v_found := FOUND;
    IF v_found OR p_version IS NOT NULL THEN
        PERFORM Main.SP_CheckRecordVersion('sal.storesal', v_company, ARRAY[p_recno::text], p_version);
    END IF;
    IF coalesce(p_delete, 0) = 1 THEN
        DELETE FROM Sal.Tbl_StoreSal_paramValues v WHERE v.Company = v_company AND v.RecNo = p_recno;
        RETURN;
    END IF;
    IF NOT v_found OR v_type IS DISTINCT FROM p_saltype THEN
        RAISE EXCEPTION '%', 'مشکلی در ثبت بوجود آمده است' USING ERRCODE = 'no_data_found',
            DETAIL = format('shop sale %s of sale type %s', p_recno, p_saltype);
    END IF;
    IF coalesce(p_row, 0) = 0 THEN
        DELETE FROM Sal.Tbl_StoreSal_paramValues v WHERE v.Company = v_company AND v.RecNo = p_recno;
        INSERT INTO Sal.Tbl_StoreSal_paramValues (Company, RecNo, Radif, ParamName, ParamValue, ParamisNull)
        SELECT v_company, p_recno, p.Radif, p.ParamName, '', p.ParamisNull
          FROM Sal.Tbl_salType_Parameters p
         WHERE p.Company = v_company AND p.RefRecNo = p_saltype
         ORDER BY p.Radif;
        RETURN;
    END IF;
    UPDATE Sal.Tbl_StoreSal_paramValues v SET ParamValue = left(p_value, 250)
     WHERE v.Company = v_company AND v.RecNo = p_recno AND v.Radif = p_row;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'مشکلی در ثبت بوجود آمده است' USING ERRCODE = 'no_data_found',
            DETAIL = format('parameter %s of shop sale %s', p_row, p_recno);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.sp_StoreSal_paramValues_Post(integer, integer, integer, integer, text, integer, bigint)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.sp_StoreSal_paramValues_Post(integer, integer, integer, integer, text, integer, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.sp_StoreSal_paramValues_Post IS
    'Removes, makes afresh or answers the sale-type parameters of an older shop sale. Called by StoreSalData::pPostParameters.';
