-- The loan fund's reader of a member: the member's columns and their titles, its places' names, its person's
-- names and its active employment record. Read with the caller's rights, so each company sees its own.
CREATE OR REPLACE VIEW dbo.View_Loan_Personnel WITH (security_invoker = true) AS
SELECT m.Id, m.Company, m.RecNoPersona, m.PersonelCode, m.NationalCode, m.Certificate, m.CertificateSerial,
       m.BirthDate, m.BirthPlaceCode, m.EmissionPlaceCode, m.IndexSex, m.IndexSingle, m.Iranian, m.RefCountery,
       m.IndexDutyState, m.IndexBloodGroup, m.Index_EducationLevel, m.Status_Index, m.MachineCode, m.IsActive,
       m.RNGroupFormal,
       a.CodePersona AS CodeFormal, a.NamePersona AS NamePersonel, a.FamilyPersona AS FamilyPersonel,
       btrim(coalesce(a.NamePersona, '') || ' ' || coalesce(a.FamilyPersona, ''))::varchar AS PersonelName,
       f.Name AS FatherName,
       CASE WHEN m.IsActive = 1 THEN 1 ELSE 0 END AS ActivePersonel,
       CASE WHEN m.IsActive = 1 THEN 'فعال' ELSE 'غیر فعال' END::varchar AS ActiveTitle,
       e.Id AS Id_PersonnelEmployment, e.Id_Organization_Unit, e.Id_Organization_Post, e.StartDate AS WorkStart,
       e.EndDate AS WorkEnd, e.EmployeeCode, t.EmployeeName, c.NameCostCenter,
       coalesce(gp.Name, e.Province)::varchar AS Province, coalesce(gc.Name, e.City)::varchar AS City,
       coalesce(b.CodeAccount, e.NameAccount)::varchar AS NameAccount,
       coalesce(b.NumberAccount, e.NumberAccount)::varchar AS NumberAccount,
       CASE m.IndexSex WHEN 0 THEN 'زن' WHEN 1 THEN 'مرد' END::varchar AS Sex,
       CASE m.IndexSingle WHEN 0 THEN 'متاهل' WHEN 1 THEN 'مجرد' END::varchar AS Single,
       CASE WHEN m.Iranian = 1 THEN 'ايراني' ELSE 'غير ايراني' END::varchar AS NameIranian,
       (ARRAY['اتمام خدمت', 'حين خدمت', 'خدمت انجام نداده ام', 'معافيت پزشکي', 'معافيت غير پزشکي', 'ساير'])
           [m.IndexDutyState + 1]::varchar AS DutyState,
       gb.Name AS BirthPlaceName, gi.Name AS EmissionPlaceName,
       (ARRAY['زیر دیپلم', 'دیپلم', 'فوق دیپلم', 'لیسانس', 'فوق لیسانس', 'دکتری', 'فوق دکتری'])
           [m.Index_EducationLevel + 1]::varchar AS EducationLevel
  FROM Tbl_Loan_DefinePersonnel m
  JOIN Tbl_Acc_DefinePersona a ON a.Company = m.Company AND a.RecNo = m.RecNoPersona
  LEFT JOIN Tbl_Loan_PersonnelRelatives f ON f.Company = m.Company AND f.Id_Personnel = m.Id AND f.Index_Relation = 0
  LEFT JOIN Tbl_Loan_PersonnelEmploymentHistory e ON e.Company = m.Company AND e.Id_Personnel = m.Id AND e.IsActive = 1
  LEFT JOIN Tbl_Fee_DefineEmployeeType t ON t.Company = e.Company AND t.EmployeeCode = e.EmployeeCode
  LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = e.Company AND c.RecNo = e.RNCostCenter
  LEFT JOIN Tbl_Main_Geography gp ON gp.Company = e.Company AND gp.Parent = e.Geography_Province
  LEFT JOIN Tbl_Main_Geography gc ON gc.Company = e.Company AND gc.Parent = e.Geography_City
  LEFT JOIN Tbl_Acc_DefineAccountBank b ON b.Company = e.Company AND b.RecNo = e.RecNoAccountBank
  LEFT JOIN Tbl_Main_Geography gb ON gb.Company = m.Company AND gb.Parent = m.BirthPlaceCode
  LEFT JOIN Tbl_Main_Geography gi ON gi.Company = m.Company AND gi.Parent = m.EmissionPlaceCode;
GRANT SELECT ON dbo.View_Loan_Personnel TO tarvanel_user;

COMMENT ON VIEW dbo.View_Loan_Personnel IS
    'A loan-fund member with its names, father and active employment record. Read by the member, request and voucher windows.';
