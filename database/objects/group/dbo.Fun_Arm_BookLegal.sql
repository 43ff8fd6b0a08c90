-- The journal rows (IndexKind 0) of the group ledger's summary vouchers of a company's year, or of the one
-- numbered p_documentno_alone: per summary (by date, then number) the lines of the group vouchers it
-- covers, in the company's own chart (members' lines through their standard links, dbo.Fun_Arm_StandardLines;
-- a line without a link is left out), added up per Kol and side, debit rows first, each side by Kol code.
-- Only the session's own company, and the vouchers and lines its user sees. PageNo = rows before the row divided by p_rowpage, plus 1.
-- p_lengthtotal is not used; p_indexkind other than 0 gives no further rows yet.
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
        SELECT t.DocumentNo AS SummaryNo, t.DocumentDate AS SummaryDate, t.StartNo, t.EndNo,
               coalesce(t.SystemDocument, 0) AS SummarySystem,
               row_number() OVER (ORDER BY t.DocumentDate, t.DocumentNo) AS Block
          FROM Tbl_Arm_DocumentTotal t
         WHERE t.Company = p_company AND t.FiscalYear = p_fiscalyear
           AND (coalesce(p_documentno_alone, 0) = 0 OR t.DocumentNo = p_documentno_alone)),
    g AS (
        SELECT s.Block, coalesce(l.Creditor, 0) <> 0 AS CreditSide, k.CodeTotal AS Kol,
               max(k.NameTotal) AS KolName, sum(coalesce(l.Debtor, 0)) AS D, sum(coalesce(l.Creditor, 0)) AS C
          FROM dbo.Fun_Arm_StandardLines(p_company, p_fiscalyear, true) l
          JOIN Tbl_Arm_HeadDocumentAccounting h ON h.Company = l.VoucherCompany AND h.RecNo = l.RefRecNo
          JOIN s ON h.DocumentNo BETWEEN s.StartNo AND s.EndNo
          JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = l.RNMoein
          JOIN Tbl_Acc_DefineTotal k ON k.Company = m.Company AND k.RecNo = m.RefTotal
         WHERE h.CodeDocumentSpecies <> 200
         GROUP BY 1, 2, 3),
    j AS (
        SELECT row_number() OVER (ORDER BY g.Block, g.CreditSide, g.Kol)::integer AS N, g.*, s.*
          FROM g JOIN s ON s.Block = g.Block
         WHERE g.D <> 0 OR g.C <> 0)
    SELECT j.N, j.SummaryNo::varchar(10), j.SummaryDate::varchar(50), j.Kol::varchar(30), j.KolName::varchar(50),
           j.D, j.C, p_company, p_userid, j.SummarySystem, ((j.N - 1) / p_rowpage + 1)::varchar(10),
           0::smallint, 1::smallint
      FROM j
     WHERE coalesce(p_indexkind, 0) = 0
     ORDER BY j.N;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_BookLegal(integer, integer, varchar, integer, integer, integer, integer)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_BookLegal(integer, integer, varchar, integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_BookLegal IS
    'The journal rows of the group ledger''s summary vouchers in the company''s chart; read by the group summary voucher view.';
