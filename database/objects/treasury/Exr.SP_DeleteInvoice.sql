-- Deletes a bank statement or opening record with its lines (rights 336, 340, 344), in the caller's
-- transaction; one a reconciliation lists stays.
CREATE OR REPLACE FUNCTION Exr.SP_DeleteInvoice(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_head Tbl_Exr_HeadInvoice%ROWTYPE;
    v_user integer;
BEGIN
    SELECT * INTO v_head FROM Tbl_Exr_HeadInvoice i WHERE i.Company = p_company AND i.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'صورتحساب مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    v_user := Exr.Fun_ActingUser(p_company, CASE v_head.IndexState WHEN 0 THEN 336 WHEN 1 THEN 340 ELSE 344 END);
    IF v_user <> 0 AND NOT dbo.Fun_Acc_AccountBankReadable(p_company, v_head.RNAccountBank) THEN
        RAISE EXCEPTION 'کاربر به حساب بانکی دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM pg_advisory_xact_lock(p_company, hashtext('Tbl_Exr_HeadInvoice.' || v_head.RNAccountBank));
    PERFORM Exr.SP_InvoiceNotReconciled(p_company, v_head);
    DELETE FROM Tbl_Exr_HeadInvoice i WHERE i.Company = p_company AND i.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_DeleteInvoice(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.SP_DeleteInvoice(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.SP_DeleteInvoice IS
    'Deletes a bank statement or opening record with its lines. Called by TForm_Exr_Invoice.';
