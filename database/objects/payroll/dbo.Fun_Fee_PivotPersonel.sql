-- The payroll analytic report's personnel-file area (pivot report 7570): a row a person of the session
-- company, with the file's texts (the places and country by name, the military service and nationality
-- as their words, the first start of work its earliest decree's execution, else the file's start), its
-- cost centre and employment type by its latest decree, and the
-- figures of the file: the years and bonus days left and a count of one, so the server counts persons by
-- any grouping. The period is checked but chooses nothing: a file has no month. Needs the report's right
-- (757) and the personnel file's (663). Read as the caller.
DROP FUNCTION IF EXISTS dbo.Fun_Fee_PivotPersonel(varchar, varchar);
CREATE FUNCTION dbo.Fun_Fee_PivotPersonel(p_start varchar, p_end varchar)
RETURNS TABLE (PersonelCode varchar, CodePersona varchar, NamePersona varchar, FamilyPersona varchar,
               NationalCode varchar, BirthDate varchar, Certificate varchar, CertificateSerial varchar,
               MachineCode varchar, WorkStart varchar, WorkEnd varchar, NameCostCenter varchar,
               EmployeeName varchar, ActiveName text, Persons integer, YearsSave numeric, TideTotal numeric,
               FirstWorkStart text, Countery text, DutyStateName text, BirthPlaceName text,
               EmissionPlaceName text, NameIranian text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM dbo.Fun_Fee_PivotPeriod(p_start, p_end, 663);
    RETURN QUERY
    SELECT p.PersonelCode, a.CodePersona::varchar, a.NamePersona::varchar, a.FamilyPersona::varchar,
           p.NationalCode, p.BirthDate, p.Certificate, p.CertificateSerial, p.MachineCode, p.WorkStart,
           p.WorkEnd, cc.NameCostCenter::varchar, e.EmployeeName,
           CASE WHEN p.WorkEnd IS NULL OR p.WorkEnd = '' THEN 'فعال' ELSE 'غیرفعال' END, 1,
           coalesce(p.YearsSave, 0)::numeric, coalesce(p.TideTotal, 0)::numeric,
           coalesce((SELECT min(f.ExecuteDate) FROM Tbl_Fee_FiatMaster f
                      WHERE f.Company = p.Company AND f.PersonelCode = p.PersonelCode), p.WorkStart)::text,
           (SELECT g.Name FROM Tbl_Main_Geography g WHERE g.Company = p.Company AND g.Parent = p.RefCountery
             LIMIT 1)::text,
           (ARRAY['اتمام خدمت', 'حين خدمت', 'خدمت انجام نداده ام', 'معافيت پزشکي', 'معافيت غير پزشکي',
                  'ساير'])[p.IndexDutyState + 1],
           (SELECT g.Name FROM Tbl_Main_Geography g WHERE g.Company = p.Company AND g.Parent = p.BirthPlaceCode
             LIMIT 1)::text,
           (SELECT g.Name FROM Tbl_Main_Geography g WHERE g.Company = p.Company AND g.Parent = p.EmissionPlaceCode
             LIMIT 1)::text,
           CASE WHEN p.Iranian = 1 THEN 'ايراني' ELSE 'غير ايراني' END
      FROM Tbl_Fee_DefinePersonel p
      LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
      LEFT JOIN LATERAL (SELECT f.RNCostCenter, f.EmployeeCode FROM Tbl_Fee_FiatMaster f
                          WHERE f.Company = p.Company AND f.PersonelCode = p.PersonelCode
                          ORDER BY f.ExecuteDate DESC, f.FiatCode DESC LIMIT 1) d ON true
      LEFT JOIN Tbl_Fee_DefineEmployeeType e ON e.Company = p.Company AND e.EmployeeCode = d.EmployeeCode
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = p.Company AND cc.RecNo = d.RNCostCenter
     WHERE p.Company = Main.Fun_SessionCompany();
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PivotPersonel(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PivotPersonel(varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PivotPersonel IS
    'The persons'' files, the source of the payroll analytic report''s personnel area (pivot report 7570). Called by Main.Fun_PivotSums.';
