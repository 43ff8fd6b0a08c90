-- The standard reader of a person with its names: the personnel columns (never the web password, which
-- lives apart), the detail account's names and the texts of the coded columns. Read with the caller's
-- rights, so each company sees its own. The latest decree (the person's highest number) gives the P_
-- columns (through a function, so the decree tables stay free of the view); the personnel forms' columns
-- come with the forms.
DROP VIEW IF EXISTS dbo.View_Fee_PersonelName;
CREATE VIEW dbo.View_Fee_PersonelName WITH (security_invoker = true) AS
SELECT p.PersonelCode, p.Company, p.RNFormal, p.BirthPlaceCode, p.EmissionPlaceCode, p.IndexSex, p.IndexSingle,
       p.Certificate, p.CertificateSerial, p.NationalCode, p.BirthDate, p.Picture, p.Sign, p.WorkStart, p.WorkEnd,
       p.IndexDutyState, p.IndexBloodGroup, p.ActivePersonel, p.Tide, p.Years, p.DVacation, p.HVacation,
       p.MVacation, p.TotSumContainTax, p.TotContainTax, p.YearsY, p.YearsM, p.YearsD, p.RNGroupFormal,
       p.TotDaysCurrentYear, p.TotMonthCurrentYear, p.MVacationTotal, p.HVacationTotal, p.DVacationTotal,
       p.TideTotal, p.YearsTotal, p.YearsSave, p.MVacationSave, p.HVacationSave, p.DVacationSave, p.TotYears,
       p.TotVacation, p.Iranian, p.RefCountery, p.MachineCode,
       a.CodePersona AS CodeFormal, a.NamePersona AS NamePersonel, a.FamilyPersona AS FamilyPersonel,
       btrim(coalesce(a.NamePersona, '') || ' ' || coalesce(a.FamilyPersona, ''))::varchar AS PersonelName,
       a.LatinNamePersona AS NamePersonelEN, a.LatinFamilyPersona AS FamilyPersonelEN,
       btrim(coalesce(a.LatinNamePersona, '') || ' ' || coalesce(a.LatinFamilyPersona, ''))::varchar AS PersonelNameEN,
       CASE p.IndexSex WHEN 0 THEN 'زن' WHEN 1 THEN 'مرد' END::varchar AS Sex,
       CASE p.IndexSingle WHEN 0 THEN 'متاهل' WHEN 1 THEN 'مجرد' END::varchar AS Single,
       CASE p.IndexDutyState WHEN 0 THEN 'اتمام خدمت' WHEN 1 THEN 'حين خدمت' WHEN 2 THEN 'خدمت انجام نداده ام'
            WHEN 3 THEN 'معافيت پزشکي' WHEN 4 THEN 'معافيت غير پزشکي' WHEN 5 THEN 'ساير' END::varchar AS DutyState,
       -- Leave as days:hours:minutes; a negative balance in parentheses, each part without its sign.
       CASE WHEN coalesce(p.DVacationTotal, 0) + coalesce(p.HVacationTotal, 0) + coalesce(p.MVacationTotal, 0) < 0
            THEN '(' || abs(coalesce(p.DVacationTotal, 0)) || ':' || abs(coalesce(p.HVacationTotal, 0)) || ':'
                 || abs(coalesce(p.MVacationTotal, 0)) || ')'
            ELSE coalesce(p.DVacationTotal, 0) || ':' || coalesce(p.HVacationTotal, 0) || ':'
                 || coalesce(p.MVacationTotal, 0) END::varchar AS Vacationtotal,
       CASE WHEN coalesce(p.DVacationSave, 0) + coalesce(p.HVacationSave, 0) + coalesce(p.MVacationSave, 0) < 0
            THEN '(' || abs(coalesce(p.DVacationSave, 0)) || ':' || abs(coalesce(p.HVacationSave, 0)) || ':'
                 || abs(coalesce(p.MVacationSave, 0)) || ')'
            ELSE coalesce(p.DVacationSave, 0) || ':' || coalesce(p.HVacationSave, 0) || ':'
                 || coalesce(p.MVacationSave, 0) END::varchar AS VacationSave,
       b.Name AS BirthPlaceName, c.Code AS CodeCountery, c.Name AS Countery,
       f.FiatCode AS P_FiatCode, f.EmployeeCode AS P_EmployeeCode, f.CodeInsurance AS P_CodeInsurance,
       f.EmployeeName AS P_EmployeeName, f.NameCostCenter AS P_NameCostCenter,
       f.NameInsurance AS P_NameInsurance, g.Name AS P_NameGroupFormal
  FROM Tbl_Fee_DefinePersonel p
  JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
  LEFT JOIN Tbl_Main_Geography b ON b.Company = p.Company AND b.Parent = p.BirthPlaceCode
  LEFT JOIN Tbl_Main_Geography c ON c.Company = p.Company AND c.Parent = p.RefCountery AND c.Child = 1
  LEFT JOIN LATERAL dbo.Fun_Fee_LatestFiat(p.Company, p.PersonelCode) f ON true
  LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = p.Company AND g.RecNo = p.RNGroupFormal;
GRANT SELECT ON dbo.View_Fee_PersonelName TO tarvanel_user;

COMMENT ON VIEW dbo.View_Fee_PersonelName IS
    'A person with its names and the texts of its coded columns, without the web password. Read by the payroll windows, prints and runs.';
