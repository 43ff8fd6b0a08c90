-- Deletes a person with everything kept under its code, in the caller's one transaction: its sub-records
-- and web password (through their keys), its attached files, dated items, monthly inputs and personnel-form
-- values. Right
-- 666; a person with a decree or a loan-fund membership is refused (dbo.Fun_Fee_PersonelUses).
CREATE OR REPLACE FUNCTION dbo.SP_Fee_DeletePersonel(p_company integer, p_code varchar)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_use text;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 666);
    PERFORM 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND PersonelCode = p_code FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'پرسنل مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    v_use := dbo.Fun_Fee_PersonelUses(p_company, p_code);
    IF v_use IS NOT NULL THEN
        RAISE EXCEPTION '%', v_use USING ERRCODE = 'restrict_violation';
    END IF;
    DELETE FROM Clr.Tbl_AttachFileDocument
     WHERE Company = p_company AND Tag = 3 AND RefDocument::numeric = p_code::numeric;
    -- The tables of subsystems that come later, once they are there.
    IF to_regclass('dbo.tbl_fee_effectivedate') IS NOT NULL THEN
        EXECUTE 'DELETE FROM dbo.Tbl_Fee_EffectiveDate WHERE Company = $1 AND PersonelCode = $2' USING p_company, p_code;
    END IF;
    IF to_regclass('dbo.tbl_fee_actualmonthinfo') IS NOT NULL THEN
        EXECUTE 'DELETE FROM dbo.Tbl_Fee_ActualMonthInfo WHERE Company = $1 AND PersonelCode = $2' USING p_company, p_code;
    END IF;
    IF to_regclass('main.tbl_formsobjectdata') IS NOT NULL THEN
        EXECUTE 'DELETE FROM Main.Tbl_FormsObjectData WHERE Company = $1 AND RefRecNo = $2' USING p_company, p_code;
    END IF;
    DELETE FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND PersonelCode = p_code;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_DeletePersonel(integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_DeletePersonel(integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_DeletePersonel IS
    'Deletes a person not in use with all its rows in one transaction. Called by the personnel window.';
