-- The customer's documents a receipt may settle, with what their settlement rows and their settlement at
-- issue (Sal.Tbl_InvoiceSettlement) already paid (rials, and in the document's currency): its
-- confirmed sale invoices (a process without its own forms for receipts), or the confirmed documents of the
-- forms its process marks for receipts. Documents of processes hidden from the session's user are left
-- out. Only the receipt functions call it, as its owner.
CREATE OR REPLACE FUNCTION Sal.Fun_ReceiptDebts(p_company integer, p_customer integer)
RETURNS TABLE (RecNo integer, RefProcess integer, RefForm integer, DocumentNo integer, DocumentDate varchar,
               SumTot numeric, Settled numeric, SettledCur numeric, RecieptStatusIndex integer)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT h.RecNo, h.RefProcess, h.RefForm, h.DocumentNo, h.DocumentDate::varchar, coalesce(h.SumTot, 0),
           coalesce(s.Settled, 0), coalesce(s.SettledCur, 0), h.RecieptStatusIndex
      FROM Sal.Tbl_HeadDocument h
      JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
      JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
      LEFT JOIN Sal.Tbl_ProcessForm pf ON pf.Company = h.Company AND pf.RefProcess = h.RefProcess AND pf.RefForm = h.RefForm
      LEFT JOIN LATERAL (SELECT sum(x.Num) AS Settled, sum(x.CurNum) AS SettledCur
                           FROM (SELECT r.Num, r.CurNum FROM Sal.Tbl_ReceiptAndRefined r
                                  WHERE r.Company = h.Company AND r.RefSalDoc = h.RecNo AND r.TaypeIndex = 1
                                 UNION ALL
                                 SELECT i.Rial, i.Num FROM Sal.Tbl_InvoiceSettlement i
                                  WHERE i.Company = h.Company AND i.RefSalDoc = h.RecNo) x) s ON true
     WHERE h.Company = p_company AND h.RefCustomer = p_customer AND h.IndexStatus = 2
       AND ((coalesce(p.ShowInvoiceFormInRecieveAndRefind, 0) = 0 AND f.IndexSpecial = 2)
            OR (p.ShowInvoiceFormInRecieveAndRefind = 1 AND coalesce(pf.ShowInRecieveAndRefind, 0) = 1))
       AND h.RefProcess <> ALL (Sal.Fun_HiddenProcesses()::integer[]);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ReceiptDebts(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_ReceiptDebts IS
    'A customer''s settleable sale documents with the sums settled on them. Called by Sal.SP_SaveRecieveInfo, Sal.Fun_ReceiptBalances and Sal.Fun_ReceiptDocuments.';
