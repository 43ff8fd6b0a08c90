-- Gives each of the company's documents p_docs the settlement state of what its settlement rows and its
-- settlement at issue (Sal.Tbl_InvoiceSettlement) pay now:
-- 1 nothing, 2 part, 3 its whole total (rounded to rials). The receipt functions call it under the
-- documents' locks, as its owner.
CREATE OR REPLACE FUNCTION Sal.SP_ReceiptDocumentStates(p_company integer, p_docs integer[])
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    UPDATE Sal.Tbl_HeadDocument h SET RecieptStatusIndex = p.State
      FROM (SELECT x.RecNo, CASE WHEN round(coalesce(x.Paid, 0), 0) <= 0 THEN 1
                                 WHEN round(coalesce(x.Paid, 0), 0) >= round(coalesce(x.SumTot, 0), 0) THEN 3 ELSE 2 END AS State
              FROM (SELECT d.RecNo, d.SumTot,
                           coalesce((SELECT sum(r.Num) FROM Sal.Tbl_ReceiptAndRefined r
                                      WHERE r.Company = p_company AND r.RefSalDoc = d.RecNo AND r.TaypeIndex = 1), 0)
                           + coalesce((SELECT i.Rial FROM Sal.Tbl_InvoiceSettlement i
                                        WHERE i.Company = p_company AND i.RefSalDoc = d.RecNo), 0) AS Paid
                      FROM Sal.Tbl_HeadDocument d
                     WHERE d.Company = p_company AND d.RecNo = ANY (p_docs)) x) p
     WHERE h.Company = p_company AND h.RecNo = p.RecNo AND h.RecieptStatusIndex IS DISTINCT FROM p.State;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_ReceiptDocumentStates(integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_ReceiptDocumentStates IS
    'Sets the settlement state (RecieptStatusIndex) of sale documents from their settlements. Called by Sal.SP_SaveRecieveInfo, Sal.SP_DeleteRecieveInfo, Sal.SP_SettleInvoice and Sal.SP_InvoiceSettlementGone.';
