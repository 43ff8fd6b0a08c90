-- The legal books of the group ledger's summary vouchers of a company's year, or of the one numbered
-- p_documentno_alone: per summary (by date, then number) the lines of the group vouchers it covers, in the
-- company's own chart (members' lines through their standard links, dbo.Fun_Arm_StandardLines), summed per
-- Kol and side and laid out by dbo.Fun_Acc_BookFromSums as the accounting ledger's books are: the journal
-- (IndexKind 0) and, with p_indexkind 1, the general ledger (IndexKind 1). A member's line whose Moein has
-- no link stays in the books as a fault, on an account of its own named after the member's Moein, so the
-- books still balance and show what is missing. Only the session's own company, and the vouchers and lines
-- its user sees. p_lengthtotal is not used.
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_BookLegal(
    p_company integer, p_userid integer, p_fiscalyear varchar, p_lengthtotal integer, p_rowpage integer,
    p_indexkind integer, p_documentno_alone integer)
RETURNS TABLE (AutoNumber integer, DocumentNo varchar(10), DocumentDate varchar(50), CodeTotal varchar(30),
               NameTotal varchar(50), Debtor numeric, Creditor numeric, Company integer, UserID integer,
               SystemDocument integer, PageNo varchar(10), IndexKind smallint, DOCKind smallint)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, NULL);
    RETURN QUERY
    WITH s AS (
        SELECT t.DocumentNo, t.DocumentDate, t.StartNo, t.EndNo, coalesce(t.SystemDocument, 0) AS SystemDocument,
               row_number() OVER (ORDER BY t.DocumentDate, t.DocumentNo) AS Block,
               EXISTS (SELECT 1 FROM Tbl_Arm_HeadDocumentAccounting c
                        WHERE c.Company = ANY (dbo.Fun_Arm_GroupCompanies(p_company))
                          AND c.FiscalYear = t.FiscalYear AND c.CodeDocumentSpecies = 102
                          AND c.DocumentNo = t.EndNo) AS Closing
          FROM Tbl_Arm_DocumentTotal t
         WHERE t.Company = p_company AND t.FiscalYear = p_fiscalyear
           AND (coalesce(p_documentno_alone, 0) = 0 OR t.DocumentNo = p_documentno_alone)),
    l AS (
        SELECT s.Block, s.Closing, h.CodeDocumentSpecies = 103 AS Opening,
               coalesce(k.CodeTotal, '*' || l.VoucherCompany || '-' || mm.CodeMoein) AS CodeTotal,
               coalesce(k.NameTotal, 'فاقد پیوند: شرکت ' || l.VoucherCompany || ' معین ' || mm.CodeMoein)
                   AS NameTotal,
               l.Debtor, l.Creditor, coalesce(l.Creditor, 0) = 0 AS DebitSide
          FROM dbo.Fun_Arm_StandardLines(p_company, p_fiscalyear, true) l
          JOIN Tbl_Arm_HeadDocumentAccounting h ON h.Company = l.VoucherCompany AND h.RecNo = l.RefRecNo
          JOIN s ON h.DocumentNo BETWEEN s.StartNo AND s.EndNo
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = l.RNMoein
          LEFT JOIN Tbl_Acc_DefineTotal k ON k.Company = m.Company AND k.RecNo = m.RefTotal
          LEFT JOIN Tbl_Acc_DefineMoein mm ON mm.Company = l.VoucherCompany AND mm.RecNo = l.LineMoein),
    g AS (
        SELECT l.Block, CASE WHEN l.Closing THEN 4 WHEN l.Opening THEN 2 ELSE 1 END AS Part,
               CASE WHEN l.Closing OR l.Opening THEN NULL ELSE NOT l.DebitSide END AS CreditSide,
               l.CodeTotal, max(l.NameTotal) AS NameTotal,
               sum(coalesce(l.Debtor, 0)) AS D, sum(coalesce(l.Creditor, 0)) AS C
          FROM l GROUP BY 1, 2, 3, 4)
    SELECT b.*
      FROM dbo.Fun_Acc_BookFromSums((SELECT coalesce(jsonb_agg(to_jsonb(s)), '[]') FROM s),
                                    (SELECT coalesce(jsonb_agg(to_jsonb(g)), '[]') FROM g),
                                    p_company, p_userid, p_rowpage, p_indexkind, p_documentno_alone) b;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_BookLegal(integer, integer, varchar, integer, integer, integer, integer)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_BookLegal(integer, integer, varchar, integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_BookLegal IS
    'The legal journal and general-ledger rows of the group ledger''s summary vouchers in the company''s chart; read by the group summary voucher view and the legal books.';
