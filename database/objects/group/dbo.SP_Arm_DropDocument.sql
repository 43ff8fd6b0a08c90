-- Removes one group-ledger voucher with its lines and its attachments (the group's own table: the voucher's
-- key with its company as the tag, in whichever company's window they were attached). The callers have checked that
-- it may go. The accounting ledger's line analyses and cash circuit are keyed by that ledger's own line keys,
-- which the group's overlap: nothing of them is the group line's, so nothing of them goes.
CREATE OR REPLACE FUNCTION dbo.SP_Arm_DropDocument(p_doc_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    DELETE FROM Acc.Tbl_Arm_AttachFileDocument a
     WHERE a.Tag = p_doc_company AND a.RefDocument = p_recno;
    DELETE FROM Tbl_Arm_DetailDocumentAccounting d WHERE d.Company = p_doc_company AND d.RefRecNo = p_recno;
    DELETE FROM Tbl_Arm_HeadDocumentAccounting h WHERE h.Company = p_doc_company AND h.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_DropDocument(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Arm_DropDocument IS
    'Removes a group voucher with its lines and attachments. Called by the group''s delete, return and replace steps.';
