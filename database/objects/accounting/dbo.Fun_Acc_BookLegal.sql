-- The rows of the legal books of a fiscal year, computed from its summary vouchers in one query. The
-- summaries are read by date, then number, so the journal's order and page numbers never change between
-- runs; their lines are summed per Kol and side (the opening voucher and a summary that ends with the
-- closing voucher per Kol alone), and dbo.Fun_Acc_BookFromSums lays them out as the journal (IndexKind 0)
-- and, with p_indexkind 1, the general ledger (IndexKind 1). Amounts keep their decimals. p_lengthtotal is
-- not used.
DROP FUNCTION IF EXISTS dbo.Fun_Acc_BookLegal(integer, integer, varchar, integer, integer, integer, integer);
CREATE FUNCTION dbo.Fun_Acc_BookLegal(
    p_company integer, p_userid integer, p_fiscalyear varchar, p_lengthtotal integer, p_rowpage integer,
    p_indexkind integer, p_documentno_alone integer)
RETURNS TABLE (AutoNumber integer, DocumentNo varchar(10), DocumentDate varchar(50), CodeTotal varchar(30),
               NameTotal varchar(50), Debtor numeric, Creditor numeric, Company integer, UserID integer,
               SystemDocument integer, PageNo varchar(10), IndexKind smallint, DOCKind smallint)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
WITH s AS (
    SELECT t.DocumentNo, t.DocumentDate, t.StartNo, t.EndNo, coalesce(t.SystemDocument, 0) AS SystemDocument,
           row_number() OVER (ORDER BY t.DocumentDate, t.DocumentNo) AS Block,
           EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting c
                    WHERE c.Company = t.Company AND c.FiscalYear = t.FiscalYear AND c.CodeDocumentSpecies = 102
                      AND c.DocumentNo = t.EndNo) AS Closing
      FROM Tbl_Acc_DocumentTotal t
     WHERE t.Company = p_company AND t.FiscalYear = p_fiscalyear
       AND (coalesce(p_documentno_alone, 0) = 0 OR t.DocumentNo = p_documentno_alone)),
l AS (
    SELECT s.Block, s.Closing, k.CodeTotal, k.NameTotal, h.CodeDocumentSpecies = 103 AS Opening,
           d.Debtor, d.Creditor, coalesce(d.Creditor, 0) = 0 AS DebitSide
      FROM s
      JOIN Tbl_Acc_HeadDocumentAccounting h
        ON h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.DocumentNo BETWEEN s.StartNo AND s.EndNo
       AND h.CodeDocumentSpecies <> 200
      JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
      JOIN Tbl_Acc_DefineTotal k ON k.Company = m.Company AND k.RecNo = m.RefTotal),
g AS (
    SELECT l.Block, CASE WHEN l.Closing THEN 4 WHEN l.Opening THEN 2 ELSE 1 END AS Part,
           CASE WHEN l.Closing OR l.Opening THEN NULL ELSE NOT l.DebitSide END AS CreditSide,
           l.CodeTotal, l.NameTotal,
           sum(coalesce(l.Debtor, 0)) AS D, sum(coalesce(l.Creditor, 0)) AS C
      FROM l GROUP BY 1, 2, 3, 4, 5)
SELECT b.*
  FROM dbo.Fun_Acc_BookFromSums((SELECT coalesce(jsonb_agg(to_jsonb(s)), '[]') FROM s),
                                (SELECT coalesce(jsonb_agg(to_jsonb(g)), '[]') FROM g),
                                p_company, p_userid, p_rowpage, p_indexkind, p_documentno_alone) b
$$;

COMMENT ON FUNCTION dbo.Fun_Acc_BookLegal IS
    'The legal journal and general-ledger rows of a fiscal year from its summary vouchers; read by the summary-voucher viewer and the legal books.';
