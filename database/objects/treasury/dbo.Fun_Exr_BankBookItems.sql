-- The book side of a bank account's reconciliation up to a date: every movement the treasury documents make
-- on the account (the same movements its kept balance follows: advices, cheques and notes issued, due and
-- returned, received instruments collected, guarantee letters), one row per document line, Debtor money in
-- and Creditor money out in the account's currency; and the open book items entered at the start (301), a
-- row per line. RecNo, Row and IndexDocument name an item (Row is the document line's key, unique in the
-- company). A user's role gets nothing of another company or of an account it may not read.
CREATE OR REPLACE FUNCTION dbo.Fun_Exr_BankBookItems(p_company integer, p_account integer, p_date varchar)
RETURNS TABLE (DocumentNo integer, DocumentDate varchar(10), RecNo integer, ItemRow integer, Serial varchar(50),
               Debtor numeric, Creditor numeric, IndexDocument integer, Des varchar(1000))
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole()
       AND (Main.Fun_SessionUserID(p_company) IS NULL OR NOT dbo.Fun_Acc_AccountBankReadable(p_company, p_account)) THEN
        RETURN;
    END IF;
    RETURN QUERY
    WITH m AS (
        SELECT m.RecNo, m.DRecNo, m.IndexDocument, max(m.MoveDate) AS MoveDate, sum(m.Side * m.Num) AS Amount
          FROM Exr.Fun_TreasuryMovements(p_company, p_date, ARRAY['02']) m
         WHERE m.Grp = '02' AND m.ObjId = p_account AND m.RecNo IS NOT NULL AND m.MoveDate <= p_date
         GROUP BY m.RecNo, m.DRecNo, m.IndexDocument)
    SELECT h.DocumentNo, m.MoveDate::varchar(10), m.RecNo, m.DRecNo,
           coalesce(nullif(btrim(d.InferiorNo), ''), d.Serial::text, nullif(btrim(d.NumberAccount), ''),
                    nullif(btrim(d.BankNumber), ''), nullif(btrim(d.AggreementNumber), ''))::varchar(50),
           greatest(m.Amount, 0), greatest(-m.Amount, 0), m.IndexDocument, d.Des
      FROM m
      JOIN Tbl_Exr_HeadDocument h ON h.Company = p_company AND h.RecNo = m.RecNo
      LEFT JOIN Tbl_Exr_DetailDocument d ON d.Company = p_company AND d.DRecNo = m.DRecNo
     WHERE m.Amount <> 0
    UNION ALL
    SELECT i.DocumentNo, i.DocumentDate, i.RecNo, l.Row, l.DocumentNo::varchar(50), l.Debtor, l.Creditor, 301,
           l.Des
      FROM Tbl_Exr_HeadInvoice i
      JOIN Tbl_Exr_DetailInvoice l ON l.Company = i.Company AND l.RefRecNo = i.RecNo
     WHERE i.Company = p_company AND i.RNAccountBank = p_account AND i.IndexState = 0 AND i.DocumentDate <= p_date;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Exr_BankBookItems(integer, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Exr_BankBookItems(integer, integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Exr_BankBookItems IS
    'The book items of a bank account up to a date. Called by dbo.View_Exr_BankVariance and the Exr.SP_BankVariance* functions.';
