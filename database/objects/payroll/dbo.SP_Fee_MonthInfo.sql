-- The payroll person lists of a month, for the session's company, read as the caller:
--   p_mode 1  the work record: persons with a decree of the employment type and insurance in force in the
--             month "yyyy/mm" p_year_month, employed in it; p_entered 1 those with a work record of the
--             month, 0 those without, null both;
--   p_mode 2  supplementary payslips: those of mode 1 whose monthly payslip of the month is calculated;
--   p_mode 3  payments outside the work record: persons with a decree of the type and insurance in force
--             on the payment date p_pay_date "yyyy/mm/dd" (year and month are not read).
-- Each row carries the decree (its highest number in force), the employment start (ExecuteDate) and end,
-- the time-clock number and the person's running totals.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_MonthInfo(p_company integer, p_year integer, p_month integer,
                                               p_entered integer, p_mode integer, p_insurance integer,
                                               p_employee integer, p_year_month varchar, p_pay_date varchar)
RETURNS TABLE (PersonelCode varchar, FirstName varchar, LastName varchar, NameCostCenter varchar,
               EmployeeCode integer, FiatCode integer, CodeInsurance integer, ExecuteDate varchar,
               WorkEnd varchar, MachineCode varchar, TideTotal integer, YearsTotal integer, YearsSave integer,
               DVacationTotal integer, HVacationTotal integer, MVacationTotal integer, DVacationSave integer,
               HVacationSave integer, MVacationSave integer)
LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT p.PersonelCode::varchar, a.NamePersona::varchar, a.FamilyPersona::varchar, cc.NameCostCenter::varchar,
           f.EmployeeCode, f.FiatCode, f.CodeInsurance,
           coalesce(nullif(btrim(p.WorkStart), ''), f.ExecuteDate)::varchar, coalesce(p.WorkEnd, '')::varchar,
           p.MachineCode::varchar, p.TideTotal, p.YearsTotal, p.YearsSave, p.DVacationTotal, p.HVacationTotal,
           p.MVacationTotal, p.DVacationSave, p.HVacationSave, p.MVacationSave
      FROM Tbl_Fee_DefinePersonel p
      JOIN Tbl_Acc_DefinePersona a ON a.Company = p.Company AND a.RecNo = p.RNFormal
      JOIN LATERAL (SELECT x.FiatCode, x.EmployeeCode, x.CodeInsurance, x.ExecuteDate, x.RNCostCenter
                      FROM Tbl_Fee_FiatMaster x
                     WHERE x.Company = p.Company AND x.PersonelCode = p.PersonelCode
                       AND x.EmployeeCode = p_employee AND x.CodeInsurance = p_insurance
                       AND CASE WHEN p_mode = 3 THEN x.ExecuteDate <= p_pay_date AND x.EXPDate >= p_pay_date
                                ELSE left(x.ExecuteDate, 7) <= p_year_month AND left(x.EXPDate, 7) >= p_year_month
                           END
                     ORDER BY x.FiatCode DESC LIMIT 1) f ON true
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = p.Company AND cc.RecNo = f.RNCostCenter
     WHERE p.Company = p_company AND p_mode IN (1, 2, 3)
       AND (p_mode = 3 OR ((nullif(btrim(p.WorkStart), '') IS NULL OR left(p.WorkStart, 7) <= p_year_month)
                           AND (nullif(btrim(p.WorkEnd), '') IS NULL OR left(p.WorkEnd, 7) >= p_year_month)))
       AND (p_mode <> 1 OR p_entered IS NULL
            OR (p_entered = 1) = EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfo i
                                          WHERE i.Company = p.Company AND i.PersonelCode = p.PersonelCode
                                            AND i.Year = p_year AND i.Month = p_month))
       AND (p_mode <> 2 OR EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee m
                                    WHERE m.Company = p.Company AND m.PersonelCode = p.PersonelCode
                                      AND m.Year = p_year AND m.Month = p_month AND m.OrderCode = 0
                                      AND m.ISFee = 1))
     ORDER BY p.PersonelCode
$$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_MonthInfo(integer, integer, integer, integer, integer, integer, integer, varchar,
                                           varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_MonthInfo(integer, integer, integer, integer, integer, integer, integer,
                                              varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_MonthInfo IS
    'The person lists of a payroll month (work record, supplementary payslips, payments outside the work record). Read by the work record window and its save.';
