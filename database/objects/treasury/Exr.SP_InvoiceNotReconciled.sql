-- Raises when a statement or opening record is listed by a saved reconciliation: its lines are what the
-- reconciliation paired or left open, so it may no longer change.
CREATE OR REPLACE FUNCTION Exr.SP_InvoiceNotReconciled(p_company integer, p_head Tbl_Exr_HeadInvoice)
RETURNS void LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Exr_DetailVariance v
                WHERE v.Company = p_company AND v.RNInvoice = p_head.RecNo
                  AND v.IndexState = CASE WHEN p_head.IndexState = 0 THEN 1 ELSE 0 END
                  AND (p_head.IndexState <> 0 OR v.IndexDocument = 301))
       OR (p_head.IndexState <> 0 AND EXISTS (SELECT 1 FROM Tbl_Exr_HeadVariance v
                                               WHERE v.Company = p_company AND v.RNInvoice = p_head.RecNo)) THEN
        RAISE EXCEPTION 'صورتحساب در عملیات مغایرت بانکی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Exr.SP_InvoiceNotReconciled(integer, Tbl_Exr_HeadInvoice) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_InvoiceNotReconciled IS
    'Refuses a change of a statement a reconciliation lists. Called by Exr.SP_SaveInvoice and Exr.SP_DeleteInvoice.';
