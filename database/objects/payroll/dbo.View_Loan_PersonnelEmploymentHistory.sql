-- The loan fund's reader of employment records: the record with its type's, cost centre's, unit's and
-- post's names, its province and city by name and its bank account's code and number (a record kept from
-- before the keys shows the texts it had). Read with the caller's rights, so a bank account the user may
-- not read shows nothing.
CREATE OR REPLACE VIEW dbo.View_Loan_PersonnelEmploymentHistory WITH (security_invoker = true) AS
SELECT e.Id, e.Company, e.Id_Personnel, e.EmployeeCode, e.StartDate, e.EndDate, e.IsActive, e.Status_Index,
       e.RNCostCenter, e.Id_Organization_Unit, e.Id_Organization_Post, e.Geography_Province, e.Geography_City,
       e.RecNoAccountBank, e.Mobile, e.Tell, e.PostalCode, e.Address,
       t.EmployeeName, c.NameCostCenter, u.Name AS UnitName, o.Name AS PostName,
       coalesce(p.Name, e.Province)::varchar AS Province, coalesce(g.Name, e.City)::varchar AS City,
       coalesce(b.CodeAccount, e.NameAccount)::varchar AS NameAccount,
       coalesce(b.NumberAccount, e.NumberAccount)::varchar AS NumberAccount
  FROM Tbl_Loan_PersonnelEmploymentHistory e
  LEFT JOIN Tbl_Fee_DefineEmployeeType t ON t.Company = e.Company AND t.EmployeeCode = e.EmployeeCode
  LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = e.Company AND c.RecNo = e.RNCostCenter
  LEFT JOIN Tbl_Loan_Organization u ON u.Company = e.Company AND u.Parent = e.Id_Organization_Unit
  LEFT JOIN Tbl_Loan_Organization o ON o.Company = e.Company AND o.Parent = e.Id_Organization_Post
  LEFT JOIN Tbl_Main_Geography p ON p.Company = e.Company AND p.Parent = e.Geography_Province
  LEFT JOIN Tbl_Main_Geography g ON g.Company = e.Company AND g.Parent = e.Geography_City
  LEFT JOIN Tbl_Acc_DefineAccountBank b ON b.Company = e.Company AND b.RecNo = e.RecNoAccountBank;
GRANT SELECT ON dbo.View_Loan_PersonnelEmploymentHistory TO tarvanel_user;

COMMENT ON VIEW dbo.View_Loan_PersonnelEmploymentHistory IS
    'A loan-fund member''s employment record with its names. Read by the employment window, the member view, the review, the turnover and the comparison.';
