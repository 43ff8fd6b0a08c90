-- Takes the sending of a receipt row back once the treasury's line made of it is gone: the row names no
-- treasury document and its receipt is no longer complete, so it may be changed or sent again. Called only
-- by the treasury's trigger on its lines, at the end of the transaction that deleted the line.
CREATE OR REPLACE FUNCTION Sal.SP_ReceiptExportGone(p_company integer, p_row integer, p_document integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_receipt integer;
BEGIN
    SELECT r.RefRecNo INTO v_receipt FROM Sal.Tbl_RecieveInfo r
     WHERE r.Company = p_company AND r.RecNo = p_row AND r.RefExchange = p_document;
    IF v_receipt IS NULL THEN
        RETURN;
    END IF;
    PERFORM 1 FROM Sal.Tbl_HeadRecieveInfo h WHERE h.Company = p_company AND h.RecNo = v_receipt FOR UPDATE;
    PERFORM Main.SP_SwitchRule('Sal.ReceiptTreasury', true);
    UPDATE Sal.Tbl_RecieveInfo r SET RefExchange = NULL WHERE r.Company = p_company AND r.RecNo = p_row;
    UPDATE Sal.Tbl_HeadRecieveInfo h SET IndexStatus = 1
     WHERE h.Company = p_company AND h.RecNo = v_receipt AND h.IndexStatus <> 1;
    PERFORM Main.SP_SwitchRule('Sal.ReceiptTreasury', false);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_ReceiptExportGone(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_ReceiptExportGone IS
    'Takes back the sending of a receipt row whose treasury line is gone. Called by the treasury''s Exr.Trg_SaleExportLink.';
