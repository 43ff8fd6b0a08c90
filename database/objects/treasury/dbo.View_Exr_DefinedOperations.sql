-- The operation accounts of each company with their operation's name (KindReceipt) and their account's code
-- and name; the readers' row security keeps each user to the company's rows.
CREATE OR REPLACE VIEW dbo.View_Exr_DefinedOperations WITH (security_invoker = true) AS
SELECT T1.RecNo, T1.Company, T1.Id_OperationConsts, T1.IsValuta, T1.NameOperation, T1.RNMoein, M.CodeMoein,
       M.NameMoein, T1.Active, T2.OperationName AS KindReceipt, T1.IsDefault
  FROM Tbl_Exr_DefineOperation T1
  JOIN Tbl_Exr_OperationsConsts T2 ON T2.Id = T1.Id_OperationConsts
  LEFT JOIN Tbl_Acc_DefineMoein M ON M.Company = T1.Company AND M.RecNo = T1.RNMoein;
GRANT SELECT ON dbo.View_Exr_DefinedOperations TO tarvanel_user;

COMMENT ON VIEW dbo.View_Exr_DefinedOperations IS
    'Operation accounts with their operation and account names. Read by TForm_Exr_DefineOperation.';
