-- Takes an optional discount (a factor of IndexSpecial 4 or 5) off an open older shop sale: its rows of that
-- factor in Sal.Tbl_StoreSal_Avamel go and the rows' amounts are worked out again. Right 3390; only while
-- the sale is open (Sal.Trg_StoreSal_Parts_State holds that for every writer). Company from the session
-- (the argument counts for the installation only). p_version: the sale's version (sal.storesal) as the till
-- read it, checked under the sale's lock (SQLSTATE TV001 for a sale changed or deleted since).
DROP FUNCTION IF EXISTS Sal.SP_StoreSal_RemoveDiscount(integer, integer, integer);
CREATE OR REPLACE FUNCTION Sal.SP_StoreSal_RemoveDiscount(p_recno integer, p_company integer, p_belong integer,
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
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineBelong b
                    WHERE b.Company = v_company AND b.RecNo = p_belong AND b.IndexSpecial IN (4, 5)) THEN
        RAISE EXCEPTION '%', 'عامل تخفیفی اختیاری تعریف نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Sal.Tbl_StoreSal_Avamel a
     WHERE a.Company = v_company AND a.RefRecNo = p_recno AND a.RefBelong = p_belong;
    PERFORM Sal.SP_StoreSal_RowAmounts(v_company, p_recno);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_StoreSal_RemoveDiscount(integer, integer, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_StoreSal_RemoveDiscount(integer, integer, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_StoreSal_RemoveDiscount IS
    'Removes an optional discount from an open older shop sale and works its rows out again. Called by TfmSalStore::pDiscount.';
