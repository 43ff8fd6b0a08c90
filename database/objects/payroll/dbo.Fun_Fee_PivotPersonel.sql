-- The payroll analytic report's personnel-file area (pivot report 7570): a row a person of the session
-- company, with the file's texts (the places and country by name, the military service and nationality
-- as their words, the first start of work its earliest decree's execution, else the file's start), its
-- cost centre and employment type by its latest decree, and the
-- figures of the file: the years and bonus days left and a count of one, so the server counts persons by
-- any grouping; the first address (home before work, then its row) with its city's province; marital
-- state; the latest decree's insurance, branch, insurance job (item 300), employment code, children,
-- insurance exemption and contract row, its tax type (the item of the tax coding) and exemption at the
-- period's end; the tax office (item 285) and the study level and work place of the records in force at
-- the period's end. The period is checked; a file has no month. Needs the report's right
-- (757) and the personnel file's (663). Read as the caller.
DROP FUNCTION IF EXISTS dbo.Fun_Fee_PivotPersonel(varchar, varchar);
CREATE FUNCTION dbo.Fun_Fee_PivotPersonel(p_start varchar, p_end varchar)
RETURNS TABLE (PersonelCode varchar, CodePersona varchar, NamePersona varchar, FamilyPersona varchar,
               NationalCode varchar, BirthDate varchar, Certificate varchar, CertificateSerial varchar,
               MachineCode varchar, WorkStart varchar, WorkEnd varchar, NameCostCenter varchar,
               EmployeeName varchar, ActiveName text, Persons integer, YearsSave numeric, TideTotal numeric,
               FirstWorkStart text, Countery text, DutyStateName text, BirthPlaceName text,
               EmissionPlaceName text, NameIranian text, Address text, tell text, Mobile text, SingleName text,
               NameInsurance text, ArmNameInsurance text, EmployeeCode text, JobName text, TaxNameArm text,
               ChildsCount text, InsExemption text, EduDocument text, TreatyRow text, TaxExemption text,
               WorkPlaceStatus text, TaxLine text, PostalCode text, Province text)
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
           CASE WHEN p.Iranian = 1 THEN 'ايراني' ELSE 'غير ايراني' END,
           ad.Address::text, ad.TelePhone::text, ad.CellPhone::text,
           CASE p.IndexSingle WHEN 0 THEN 'متاهل' WHEN 1 THEN 'مجرد' END, ins.NameInsurance::text,
           arm.NameArm::text, d.EmployeeCode::text, job.cTitle::text,
           (SELECT t.NameArm FROM Main.Tbl_FormsObjectData o
              JOIN Main.Tbl_FormsObjectData b ON b.Company = o.Company AND b.RecGroup = o.RecGroup AND b.RefBehoof = 86
              JOIN Tbl_Fee_DefineArmTax t ON t.Company = o.Company AND btrim(o.Data) ~ '^[0-9]{1,9}$'
                                         AND t.CodeArm = btrim(o.Data)::integer
             WHERE o.Company = p.Company AND o.RefRecNo = p.PersonelCode AND o.RefBehoof = 285
               AND btrim(b.Data) ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' AND btrim(b.Data) <= p_end
             ORDER BY btrim(b.Data) DESC, b.RecGroup DESC LIMIT 1)::text,
           d.ChildNumber::text,
           CASE d.NoInsurance WHEN 1 THEN 'معاف' WHEN 0 THEN 'غیر معاف' END,
           mm.memo ->> 'StudyLevel', d.PromiseNO,
           CASE WHEN d.FiatCode IS NOT NULL THEN
                trim_scale(dbo.Fun_Fee_TaxExemption(p.Company, p.PersonelCode, d.FiatCode, d.EmployeeCode, p_end))::text
           END,
           mm.memo ->> 'WorkPlace', tax.cTitle::text, ad.PostalCode::text, pr.Name::text
      FROM Tbl_Fee_DefinePersonel p
      LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
      LEFT JOIN LATERAL (SELECT f.FiatCode, f.RNCostCenter, f.EmployeeCode, f.CodeInsurance, f.CodeArmInsurance,
                                f.ChildNumber, f.NoInsurance, f.PromiseNO FROM Tbl_Fee_FiatMaster f
                          WHERE f.Company = p.Company AND f.PersonelCode = p.PersonelCode
                          ORDER BY f.ExecuteDate DESC, f.FiatCode DESC LIMIT 1) d ON true
      LEFT JOIN Tbl_Fee_DefineInsurance ins ON ins.Company = p.Company AND ins.CodeInsurance = d.CodeInsurance
      LEFT JOIN Tbl_Fee_DefineArmInsurance arm ON arm.Company = p.Company AND arm.CodeArm = d.CodeArmInsurance
      LEFT JOIN Tbl_Fee_FiatDetail jd ON jd.Company = p.Company AND jd.PersonelCode = p.PersonelCode
                                     AND jd.FiatCode = d.FiatCode AND jd.BehoofCode = 300
      LEFT JOIN Main.Tbl_Codings job ON job.Company = p.Company AND jd.FiatValue ~ '^[0-9]{1,9}$'
                                    AND job.ID = jd.FiatValue::integer
      LEFT JOIN LATERAL (SELECT c.cTitle FROM Tbl_Fee_FiatDetail x
                           JOIN Tbl_Fee_BehoofMaster m ON m.Company = x.Company AND m.BehoofCode = x.BehoofCode
                           JOIN Main.Tbl_SystemManager s ON s.Company = m.Company AND m.LinkedCodingTable = s.FeeTaxCode
                           JOIN Main.Tbl_Codings c ON c.Company = x.Company AND c.cType = m.LinkedCodingTable
                                                  AND c.ID::text = btrim(x.FiatValue)
                          WHERE x.Company = p.Company AND x.PersonelCode = p.PersonelCode AND x.FiatCode = d.FiatCode
                          LIMIT 1) tax ON true
      LEFT JOIN LATERAL (SELECT a2.Address, a2.TelePhone, a2.CellPhone, a2.PostalCode, a2.CityCode
                           FROM Tbl_Fee_PersonelAddress a2
                          WHERE a2.Company = p.Company AND a2.PersonelCode = p.PersonelCode
                          ORDER BY a2.IndexAddressType, a2.RowNo LIMIT 1) ad ON true
      -- A place's own key is its Parent, the place above it its Child.
      LEFT JOIN Tbl_Main_Geography city ON city.Company = p.Company AND city.Parent = ad.CityCode
      LEFT JOIN Tbl_Main_Geography pr ON pr.Company = p.Company AND pr.Parent = city.Child
      CROSS JOIN LATERAL (SELECT CASE WHEN d.FiatCode IS NOT NULL THEN
                                          dbo.Fun_Fee_PrintFiatMemos(p.Company, p.PersonelCode, d.EmployeeCode, p_end,
                                                                     substr(p_end, 1, 4)::integer) END AS memo) mm
      LEFT JOIN Tbl_Fee_DefineEmployeeType e ON e.Company = p.Company AND e.EmployeeCode = d.EmployeeCode
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = p.Company AND cc.RecNo = d.RNCostCenter
     WHERE p.Company = Main.Fun_SessionCompany();
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PivotPersonel(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PivotPersonel(varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PivotPersonel IS
    'The persons'' files, the source of the payroll analytic report''s personnel area (pivot report 7570). Called by Main.Fun_PivotSums.';
