-- Deletes a reconciliation with its items (right 348), in the caller's transaction, freeing what it paired;
-- only the latest of its account may go.
CREATE OR REPLACE FUNCTION Exr.SP_DeleteBankVariance(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company, 348);
    h Tbl_Exr_HeadVariance%ROWTYPE;
BEGIN
    SELECT * INTO h FROM Tbl_Exr_HeadVariance v WHERE v.Company = p_company AND v.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'مغایرت مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, h.RNAccountBank) THEN
        RAISE EXCEPTION 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM pg_advisory_xact_lock(p_company, hashtext('Tbl_Exr_HeadVariance.' || h.RNAccountBank));
    IF EXISTS (SELECT 1 FROM Tbl_Exr_HeadVariance v
                WHERE v.Company = p_company AND v.RNAccountBank = h.RNAccountBank AND v.RecNo <> h.RecNo
                  AND v.DocumentDate > h.DocumentDate) THEN
        RAISE EXCEPTION 'بعد از این تاریخ مغایرت ثبت شده است.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Exr_HeadVariance v WHERE v.Company = p_company AND v.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_DeleteBankVariance(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_DeleteBankVariance(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_DeleteBankVariance IS
    'Deletes the latest reconciliation of a bank account. Called by TForm_Exr_BankVariance.';
