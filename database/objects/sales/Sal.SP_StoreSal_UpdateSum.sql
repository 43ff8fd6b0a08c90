-- Works an open older shop sale's row amounts out again from their factors (Sal.SP_StoreSal_RowAmounts),
-- as the till does after the factor windows. Right 3390; an open sale only (Sal.Trg_StoreSal_Parts_State).
-- Company from the session. p_version: the sale's version (sal.storesal) as the till holds it, checked under
-- the sale's lock, so that the till takes the version after this step only for the sale it shows
-- (SQLSTATE TV001 for a sale changed or deleted since).
DROP FUNCTION IF EXISTS Sal.SP_StoreSal_UpdateSum(integer, integer, integer);
CREATE OR REPLACE FUNCTION Sal.SP_StoreSal_UpdateSum(p_recno integer, p_company integer,
                                                     p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(3390) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM 1 FROM Sal.Tbl_StoreSal s WHERE s.Company = v_company AND s.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فروش انتخابی موجود نمی باشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('sal.storesal', v_company, ARRAY[p_recno::text], p_version);
    PERFORM Sal.SP_StoreSal_RowAmounts(v_company, p_recno);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_StoreSal_UpdateSum(integer, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_StoreSal_UpdateSum(integer, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_StoreSal_UpdateSum IS
    'Works out an older shop sale''s row amounts again from their factors on the version the till holds. Called by StoreSalData::pUpdateSum.';
