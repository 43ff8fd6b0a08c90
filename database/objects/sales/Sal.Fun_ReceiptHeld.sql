-- Whether the treasury holds a receipt: complete (IndexStatus 2) or with a row turned into a treasury
-- document (RefExchange). Such a receipt changes only through the treasury link's own switch.
CREATE OR REPLACE FUNCTION Sal.Fun_ReceiptHeld(p_company integer, p_recno integer)
RETURNS boolean LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN EXISTS (SELECT 1 FROM Sal.Tbl_HeadRecieveInfo h
                    WHERE h.Company = p_company AND h.RecNo = p_recno AND h.IndexStatus = 2)
        OR EXISTS (SELECT 1 FROM Sal.Tbl_RecieveInfo r
                    WHERE r.Company = p_company AND r.RefRecNo = p_recno AND r.RefExchange IS NOT NULL);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ReceiptHeld(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ReceiptHeld(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ReceiptHeld IS
    'Whether a receipt is held by the treasury (complete, or a row exported). Called by Sal.Trg_RecieveInfo_Held, the receipt save and delete and the receipts window.';
