-- The payroll analytic report's complementary-insurance area (pivot report 7574): a row per monthly
-- premium of the session company's enrolments in the period, with the person, the latest decree's cost
-- centre and employment type, the insurance kind, the premium's year and month label; the employee's and
-- the employer's shares summed. Needs the report's right (757) and the enrolments' (685). Read as the
-- caller.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PivotComIns(p_start varchar, p_end varchar)
RETURNS TABLE (PersonelCode varchar, CodePersona varchar, NamePersona varchar, FamilyPersona varchar,
               NameCostCenter varchar, EmployeeName varchar, FarsiComIns varchar, Year text, Month text,
               EmployeePrice numeric, MasterPrice numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_from integer;
    v_to integer;
BEGIN
    SELECT p.FromMonth, p.ToMonth INTO v_from, v_to FROM dbo.Fun_Fee_PivotPeriod(p_start, p_end, 685) p;
    RETURN QUERY
    SELECT c.PersonelCode, a.CodePersona::varchar, a.NamePersona::varchar, a.FamilyPersona::varchar,
           cc.NameCostCenter::varchar, et.EmployeeName, k.FarsiComIns, c.Year::text,
           dbo.Fun_Fee_PivotMonthLabel(c.Month::integer), c.EmployeePrice, c.MasterPrice
      FROM Tbl_Fee_PaymentComIns c
      JOIN Tbl_Fee_RequestComIns r
        ON r.Company = c.Company AND r.PersonelCode = c.PersonelCode AND r.RequestNO = c.RequestNO
      LEFT JOIN Tbl_Fee_DefineComIns k ON k.Company = r.Company AND k.CodeComIns = r.CodeComIns
      LEFT JOIN Tbl_Fee_DefinePersonel p ON p.Company = c.Company AND p.PersonelCode = c.PersonelCode
      LEFT JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
      LEFT JOIN LATERAL (SELECT f.RNCostCenter, f.EmployeeCode FROM Tbl_Fee_FiatMaster f
                          WHERE f.Company = c.Company AND f.PersonelCode = c.PersonelCode
                          ORDER BY f.FiatCode DESC LIMIT 1) fm ON true
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = c.Company AND cc.RecNo = fm.RNCostCenter
      LEFT JOIN Tbl_Fee_DefineEmployeeType et ON et.Company = c.Company AND et.EmployeeCode = fm.EmployeeCode
     WHERE c.Company = Main.Fun_SessionCompany()
       AND c.Year * 100 + c.Month BETWEEN v_from AND v_to;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PivotComIns(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PivotComIns(varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PivotComIns IS
    'The complementary-insurance premiums of a period, the source of the payroll analytic report''s complementary-insurance area (pivot report 7574). Called by Main.Fun_PivotSums.';
