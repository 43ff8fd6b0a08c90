-- Deletes a cheque book of the user's bank accounts with its leaves (right 234), in the caller's transaction;
-- a book with an issued leaf stays.
CREATE OR REPLACE FUNCTION Exr.SP_DeleteChequeBook(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer := Exr.Fun_ActingUser(p_company, 234);
    v_book Tbl_Exr_DefineCheque%ROWTYPE;
BEGIN
    SELECT * INTO v_book FROM Tbl_Exr_DefineCheque b WHERE b.Company = p_company AND b.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'دسته چک مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, v_book.RNAccountBank) THEN
        RAISE EXCEPTION 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- The leaves are locked first, so an issue of one of them in another session is waited for.
    PERFORM 1 FROM Tbl_Exr_DetailCheque l WHERE l.Company = p_company AND l.RefRecNo = p_recno ORDER BY l.DRecNo
        FOR UPDATE;
    IF EXISTS (SELECT 1 FROM Tbl_Exr_DetailCheque l WHERE l.Company = p_company AND l.RefRecNo = p_recno AND l.Paid = 1) THEN
        RAISE EXCEPTION 'از دسته چک انتخابی چک صادر شده است' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Exr_DefineCheque b WHERE b.Company = p_company AND b.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_DeleteChequeBook(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_DeleteChequeBook(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_DeleteChequeBook IS
    'Deletes a cheque book without issued leaves. Called by TForm_Exr_DefineCheque.';
