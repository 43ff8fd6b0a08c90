-- The book side of the reconciliation of every bank account the reader may read, as of today's
-- items (dbo.Fun_Exr_BankBookItems, which the reconciliation asks for one account up to its date).
DROP VIEW IF EXISTS dbo.View_Exr_BankVariance;
CREATE VIEW dbo.View_Exr_BankVariance WITH (security_invoker = true) AS
SELECT i.DocumentNo, i.DocumentDate, a.Company, h.FiscalYear, a.CodeAccount, a.RecNo AS RNAccountBank, i.RecNo,
       i.ItemRow AS Row, i.Serial, i.Debtor, i.Creditor, i.IndexDocument, i.Des
  FROM Tbl_Acc_DefineAccountBank a
 CROSS JOIN LATERAL dbo.Fun_Exr_BankBookItems(a.Company, a.RecNo, '9999/99/99') i
  LEFT JOIN Tbl_Exr_HeadDocument h ON h.Company = a.Company AND h.RecNo = i.RecNo AND i.IndexDocument <> 301;
GRANT SELECT ON dbo.View_Exr_BankVariance TO tarvanel_user;

COMMENT ON VIEW dbo.View_Exr_BankVariance IS
    'Book items of the bank accounts the user may read. Read by reports; the reconciliation asks dbo.Fun_Exr_BankBookItems.';
