-- The user's decomposition rows with what their relations matched: the relation numbers as one text,
-- the last of them, and the matched and open parts of the debit and the credit, in one query.
CREATE OR REPLACE VIEW dbo.View_Acc_TempDecomposition WITH (security_invoker = true) AS
SELECT t.AutoNumber, t.Company, t.UserID, t.DRecNo, t.NameGroup, t.NameTotal, t.CodeMoein, t.NameMoein,
       t.CodeFormal, t.NameFormal, t.CodeCostCenter, t.NameCostCenter, t.CodeProject, t.NameProject,
       t.DocumentNo, t.DocumentDate, t.FiscalYear, t.Row, t.AdvertNo, t.Attach, t.DaysNo, t.Des,
       t.NameDocumentSpecies, t.NameArm, t.Debtor, t.Creditor, t.DateDetection, t.NoDetection,
       COALESCE(r.RelationNo, 0) AS RelationNo, COALESCE(r.Relation, '0') AS Relation,
       COALESCE(r.Debtor_Det, 0) AS Debtor_Det, COALESCE(r.Creditor_Det, 0) AS Creditor_Det,
       t.Debtor - COALESCE(r.Debtor_Det, 0) AS Debtor_Remain,
       t.Creditor - COALESCE(r.Creditor_Det, 0) AS Creditor_Remain, t.GroupLedger
  FROM dbo.Tbl_Acc_TempDecomposition t
  LEFT JOIN LATERAL (
        SELECT max(x.RelationNo) AS RelationNo,
               string_agg(x.RelationNo::text, ',' ORDER BY x.RelationNo) AS Relation,
               sum(x.RefDebtor) AS Debtor_Det, sum(x.RefCreditor) AS Creditor_Det
          FROM dbo.Tbl_Acc_Decomposition x
         WHERE x.Company = t.Company AND x.DRecNo = t.DRecNo AND x.RelationNo > 0
           -- The relations are the accounting ledger's lines'; a group line of the same number has none.
           AND NOT t.GroupLedger) r ON true;

GRANT SELECT ON dbo.View_Acc_TempDecomposition TO tarvanel_user;

COMMENT ON VIEW dbo.View_Acc_TempDecomposition IS
    'The user''s balance decomposition rows with their relations and matched and open parts. Read by the balance decomposition window and its matching functions.';
