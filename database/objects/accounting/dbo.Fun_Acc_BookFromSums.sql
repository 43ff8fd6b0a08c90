-- The rows of the legal books from a ledger's summary vouchers and their lines already summed, shared by
-- the accounting ledger's books and the group ledger's. p_summaries: one object per summary (block, its
-- place by date then number; documentno, documentdate, systemdocument; closing, the summary ends with the
-- closing voucher). p_sums: per block, part (1 ordinary lines, 2 the opening voucher, 4 a closing summary),
-- side (creditside, null for parts 2 and 4), Kol (codetotal, nametotal) the summed d and c.
-- Journal (IndexKind 0): per summary its rows per Kol and side (debit rows first, each side by Kol code),
-- the opening voucher netted per Kol, and a separator row when the whole year is asked for; a closing
-- summary is netted per Kol and moved to the end (the separator before it goes). PageNo = journal rows
-- before the row, divided by p_rowpage, plus 1. General ledger (IndexKind 1, with p_indexkind 1): per Kol by
-- code, its journal rows by date, summary number and journal order, then a total row.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_BookFromSums(
    p_summaries jsonb, p_sums jsonb, p_company integer, p_userid integer, p_rowpage integer,
    p_indexkind integer, p_documentno_alone integer)
RETURNS TABLE (AutoNumber integer, DocumentNo varchar(10), DocumentDate varchar(50), CodeTotal varchar(30),
               NameTotal varchar(50), Debtor numeric, Creditor numeric, Company integer, UserID integer,
               SystemDocument integer, PageNo varchar(10), IndexKind smallint, DOCKind smallint)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
WITH s AS (
    SELECT * FROM jsonb_to_recordset(p_summaries)
        AS x(block bigint, documentno integer, documentdate varchar, systemdocument integer, closing boolean)),
g AS (
    SELECT * FROM jsonb_to_recordset(p_sums)
        AS x(block bigint, part integer, creditside boolean, codetotal varchar, nametotal varchar, d numeric,
             c numeric)),
rows0 AS (
    SELECT g.block, g.part, CASE g.part WHEN 4 THEN g.d < g.c WHEN 1 THEN g.creditside END AS Side,
           g.codetotal, g.nametotal,
           CASE WHEN g.part IN (2, 4) THEN greatest(g.d - g.c, 0) ELSE g.d END AS Debtor,
           CASE WHEN g.part IN (2, 4) THEN greatest(g.c - g.d, 0) ELSE g.c END AS Creditor
      FROM g
    UNION ALL
    -- A block's separator, unless only one summary is asked for or the next block is a closing summary
    -- (whose own separator then stands in its place).
    SELECT s.block, 3, NULL, NULL, '*************************** نقل از اسناد حسابداری ', 0, 0
      FROM s
     WHERE coalesce(p_documentno_alone, 0) = 0 AND EXISTS (SELECT 1 FROM g WHERE g.block = s.block)
       AND NOT EXISTS (SELECT 1 FROM s n WHERE n.block = s.block + 1 AND n.closing)),
journal AS (
    SELECT row_number() OVER (ORDER BY r.part = 4, r.block, r.part, r.Side, r.codetotal)::integer AS AutoNumber,
           r.*, s.documentno AS SummaryNo, s.documentdate AS SummaryDate, s.systemdocument AS SummarySystem
      FROM rows0 r JOIN s ON s.block = r.block
     WHERE r.part = 3 OR r.Debtor <> 0 OR r.Creditor <> 0),
j AS (
    SELECT x.AutoNumber,
           CASE WHEN x.part <> 3 THEN x.SummaryNo::varchar END AS DocumentNo,
           CASE WHEN x.part <> 3 THEN x.SummaryDate::varchar END AS DocumentDate,
           x.codetotal AS CodeTotal, x.nametotal AS NameTotal, x.Debtor, x.Creditor, x.SummarySystem,
           x.part AS Part, CASE WHEN x.part <> 3 THEN (x.AutoNumber - 1) / p_rowpage + 1 END AS Page,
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

COMMENT ON FUNCTION dbo.Fun_Acc_BookFromSums IS
    'The legal journal and general-ledger rows from a ledger''s summaries and their lines summed per Kol; read by dbo.Fun_Acc_BookLegal and dbo.Fun_Arm_BookLegal.';
