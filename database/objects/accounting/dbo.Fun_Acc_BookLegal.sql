-- The rows of the legal books of a fiscal year, computed from its summary vouchers in one query. The
-- summaries are read by date, then number, so the journal's order and page numbers never change between
-- runs. Journal (IndexKind 0): per summary, its lines added up per Kol and side (debit rows first, each
-- side by Kol code), the opening voucher's lines netted per Kol, and a separator row when the whole year is
-- asked for; a summary that ends with the closing voucher is netted per Kol and moved to the end (the
-- separator before it goes). Amounts keep their decimals. PageNo = journal rows before the row, divided by
-- p_rowpage, plus 1. General ledger (IndexKind 1, with p_indexkind 1): per Kol by code, its journal rows by
-- date, summary number and journal order, then a total row. p_lengthtotal is not used.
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
-- Part 1: ordinary lines per Kol and side; part 2: the opening voucher netted per Kol; part 3: the
-- separator; part 4: a closing summary netted per Kol, after every other block.
g AS (
    SELECT l.Block, CASE WHEN l.Closing THEN 4 WHEN l.Opening THEN 2 ELSE 1 END AS Part,
           CASE WHEN l.Closing OR l.Opening THEN NULL ELSE NOT l.DebitSide END AS CreditSide,
           l.CodeTotal, l.NameTotal,
           sum(coalesce(l.Debtor, 0)) AS D, sum(coalesce(l.Creditor, 0)) AS C
      FROM l GROUP BY 1, 2, 3, 4, 5),
rows0 AS (
    SELECT g.Block, g.Part, CASE g.Part WHEN 4 THEN g.D < g.C WHEN 1 THEN g.CreditSide END AS Side,
           g.CodeTotal, g.NameTotal,
           CASE WHEN g.Part IN (2, 4) THEN greatest(g.D - g.C, 0) ELSE g.D END AS Debtor,
           CASE WHEN g.Part IN (2, 4) THEN greatest(g.C - g.D, 0) ELSE g.C END AS Creditor
      FROM g
    UNION ALL
    -- A block's separator, unless only one summary is asked for or the next block is a closing summary
    -- (whose own separator then stands in its place).
    SELECT s.Block, 3, NULL, NULL, '*************************** نقل از اسناد حسابداری ', 0, 0
      FROM s
     WHERE coalesce(p_documentno_alone, 0) = 0 AND EXISTS (SELECT 1 FROM l WHERE l.Block = s.Block)
       AND NOT EXISTS (SELECT 1 FROM s n WHERE n.Block = s.Block + 1 AND n.Closing)),
journal AS (
    SELECT row_number() OVER (ORDER BY r.Part = 4, r.Block, r.Part, r.Side, r.CodeTotal)::integer AS AutoNumber,
           r.*, s.DocumentNo AS SummaryNo, s.DocumentDate AS SummaryDate, s.SystemDocument AS SummarySystem
      FROM rows0 r JOIN s ON s.Block = r.Block
     WHERE r.Part = 3 OR r.Debtor <> 0 OR r.Creditor <> 0),
j AS (
    SELECT x.AutoNumber,
           CASE WHEN x.Part <> 3 THEN x.SummaryNo::varchar END AS DocumentNo,
           CASE WHEN x.Part <> 3 THEN x.SummaryDate::varchar END AS DocumentDate,
           x.CodeTotal, x.NameTotal, x.Debtor, x.Creditor, x.SummarySystem, x.Part,
           CASE WHEN x.Part <> 3 THEN (x.AutoNumber - 1) / p_rowpage + 1 END AS Page,
           x.SummaryNo
      FROM journal x),
ledger AS (
    SELECT j.*, j.CodeTotal AS KolCode, 0 AS TotalRow FROM j WHERE p_indexkind = 1 AND j.Part <> 3
    UNION ALL
    SELECT NULL, NULL, repeat(' ', 40) || 'جمع', j.CodeTotal, max(j.NameTotal), sum(j.Debtor), sum(j.Creditor),
           NULL, NULL, NULL, NULL, j.CodeTotal, 1
      FROM j WHERE p_indexkind = 1 AND j.Part <> 3 AND j.CodeTotal IS NOT NULL
     GROUP BY j.CodeTotal)
SELECT j.AutoNumber, j.DocumentNo, j.DocumentDate, j.CodeTotal, j.NameTotal, j.Debtor, j.Creditor, p_company,
       p_userid, NULL::integer, j.Page::varchar, 0::smallint,
       CASE WHEN j.Part = 4 THEN 2 WHEN j.Part <> 3 THEN 1 END::smallint
  FROM j
UNION ALL
SELECT ((SELECT count(*) FROM j) + row_number() OVER (ORDER BY x.KolCode, x.TotalRow, x.DocumentDate,
                                                               x.SummaryNo, x.AutoNumber))::integer,
       x.DocumentNo, x.DocumentDate, x.CodeTotal, x.NameTotal, x.Debtor, x.Creditor, p_company, p_userid,
       x.SummarySystem, x.Page::varchar, 1::smallint, NULL::smallint
  FROM ledger x
ORDER BY 1
$$;

COMMENT ON FUNCTION dbo.Fun_Acc_BookLegal IS
    'The legal journal and general-ledger rows of a fiscal year from its summary vouchers; read by the summary-voucher viewer and the legal books.';
