-- Takes an amount factor off an older shop sale (right 3121): not a mandatory one; the sale's other factors
-- are valued again without it (Sal.Fun_StoreSal_Factors) and a total below zero is refused with nothing
-- changed. Right 3390 as for every change of the sale; only an open sale. Company and user from the session;
-- the installation role names the company. p_version: the sale's version (sal.storesal) as its window read
-- it, checked under the sale's lock (SQLSTATE TV001 for a sale changed or deleted since). Result: whether
-- the sale held the factor.
DROP FUNCTION IF EXISTS Sal.SP_StoreSal_DeleteAvamel(integer, integer, integer);
CREATE OR REPLACE FUNCTION Sal.SP_StoreSal_DeleteAvamel(p_recno integer, p_belong integer, p_company integer DEFAULT NULL,
                                                        p_version bigint DEFAULT NULL)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_lines jsonb;
BEGIN
    IF v_actor.UserID <> 0 AND NOT (Main.Fun_HasRight(3390) AND Main.Fun_HasRight(3121)) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM 1 FROM Sal.Tbl_StoreSal s WHERE s.Company = v_company AND s.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فروش انتخابی موجود نمی باشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('sal.storesal', v_company, ARRAY[p_recno::text], p_version);
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_StoreSal_Avamel a
                    WHERE a.Company = v_company AND a.RefRecNo = p_recno AND a.RefBelong = p_belong) THEN
        RETURN false;
    END IF;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_DefineBelong b
                WHERE b.Company = v_company AND b.RecNo = p_belong AND b.IndexDocumentUse = 1) THEN
        RAISE EXCEPTION '%', 'عامل انتخابی اجباری می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT coalesce(jsonb_agg(to_jsonb(e)), '[]') INTO v_lines
      FROM Sal.Fun_StoreSal_Factors(p_recno, p_belong, NULL, NULL, true, v_company) e;
    PERFORM Sal.SP_StoreSal_StoreFactors(v_company, p_recno, v_lines);
    RETURN true;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_StoreSal_DeleteAvamel(integer, integer, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_StoreSal_DeleteAvamel(integer, integer, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_StoreSal_DeleteAvamel IS
    'Takes an optional amount factor off an older shop sale, the other factors valued again by the server. Called by the amount factor window (StoreFactorsData::fDelete).';
