-- Sale contracts as other windows pick them: the activity's code and title, the counterparty's detail
-- account (RefFormal, a person or a company) with its code and name, the representative's name, and whether
-- the contract has lines.
CREATE OR REPLACE VIEW Sal.View_DefineTreaty WITH (security_invoker = true) AS
SELECT t.RecNo, t.Company, t.TreatyNo, j.CodeProject AS TreatyCode, j.NameProject AS TreatyName, t.RNGroupProject,
       t.IsActive, t.RefProject, t.RNCompany, t.RNPersona, coalesce(t.RNPersona, t.RNCompany) AS RefFormal,
       t.TaxNo, t.Subject, t.RefEmployee,
       coalesce(p.CodePersona, c.CodeCompany)::varchar(30) AS CodeFormal,
       coalesce(btrim(coalesce(p.NamePersona, '') || ' ' || coalesce(p.FamilyPersona, '')), c.NameCompany)::varchar(200)
           AS NameFormal,
       (e.NameEmployee || ' ' || e.FamilyEmployee)::varchar(51) AS FullName,
       (CASE WHEN t.IsActive = 1 THEN 'فعال' ELSE 'غيرفعال' END)::varchar(10) AS Status,
       EXISTS (SELECT 1 FROM Sal.Tbl_DetailTreaty d WHERE d.Company = t.Company AND d.RefTreaty = t.RecNo) AS HasLines
  FROM Sal.Tbl_DefineTreaty t
  JOIN dbo.Tbl_Acc_DefineProject j ON j.Company = t.Company AND j.RecNo = t.RefProject
  LEFT JOIN dbo.Tbl_Acc_DefinePersona p ON p.Company = t.Company AND p.RecNo = t.RNPersona
  LEFT JOIN dbo.Tbl_Acc_DefineCompany c ON c.Company = t.Company AND c.RecNo = t.RNCompany
  LEFT JOIN dbo.Tbl_Acc_DefineEmployee e ON e.Company = t.Company AND e.RecNo = t.RefEmployee;

GRANT SELECT ON Sal.View_DefineTreaty TO tarvanel_user;

COMMENT ON VIEW Sal.View_DefineTreaty IS
    'Sale contracts with their activity, counterparty (RefFormal) and representative. Read by the contract windows and the sale document window.';
