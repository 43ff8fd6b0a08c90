-- Takes a settlement at issue back once the treasury's line made of it is gone: the settlement row goes and
-- the invoice's settlement state is what its receipts pay. Called only by the treasury's trigger on its lines, at the end of the
-- transaction that deleted the line.
CREATE OR REPLACE FUNCTION Sal.SP_InvoiceSettlementGone(p_company integer, p_recno integer, p_drecno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM 1 FROM Sal.Tbl_HeadDocument d WHERE d.Company = p_company AND d.RecNo = p_recno FOR UPDATE;
    PERFORM Main.SP_SwitchRule('Sal.InvoiceSettlement', true);
    DELETE FROM Sal.Tbl_InvoiceSettlement s
     WHERE s.Company = p_company AND s.RefSalDoc = p_recno AND s.ExrDRecNo = p_drecno;
    PERFORM Main.SP_SwitchRule('Sal.InvoiceSettlement', false);
    PERFORM Sal.SP_ReceiptDocumentStates(p_company, ARRAY[p_recno]);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_InvoiceSettlementGone(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_InvoiceSettlementGone IS
    'Takes back a settlement at issue whose treasury line is gone. Called by the treasury''s Exr.Trg_SaleExportLink.';
