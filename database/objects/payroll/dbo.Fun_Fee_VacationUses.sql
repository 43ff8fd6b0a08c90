-- Whether a leave code has been used in the company's monthly work: leave of that code in a work record, or
-- a payslip with a leave buy-back (P124) on a work record. With p_employee only the work of that type counts;
-- a work record not yet on a payslip counts for every type, as its type is not known from it.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_VacationUses(p_company integer, p_code integer, p_employee integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT (Main.Fun_IsInstallationRole() OR p_company = Main.Fun_SessionCompany())
       AND (EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfoItems i
                     WHERE i.Company = p_company AND i.ItemName = 'V' || p_code
                       AND coalesce(i.TextValue, '00 : 00 : 00') <> '00 : 00 : 00'
                       AND (p_employee IS NULL
                            OR NOT EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                                            WHERE f.Company = i.Company AND f.PersonelCode = i.PersonelCode
                                              AND f.Year = i.Year AND f.Month = i.Month)
                            OR EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                                        WHERE f.Company = i.Company AND f.PersonelCode = i.PersonelCode
                                          AND f.Year = i.Year AND f.Month = i.Month AND f.EmployeeCode = p_employee)))
            OR EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                         JOIN Tbl_Fee_MonthFeeItems p ON p.Company = f.Company AND p.PersonelCode = f.PersonelCode
                                                     AND p.Year = f.Year AND p.Month = f.Month
                                                     AND p.OrderCode = f.OrderCode AND p.ItemName = 'P124'
                        WHERE f.Company = p_company AND p.Amount IS NOT NULL
                          AND (p_employee IS NULL OR f.EmployeeCode = p_employee)
                          AND EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfoItems i
                                       WHERE i.Company = f.Company AND i.PersonelCode = f.PersonelCode
                                         AND i.Year = f.Year AND i.Month = f.Month)))
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_VacationUses(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_VacationUses(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_VacationUses IS
    'Whether a leave code was used in the company''s monthly work (of one employment type, or any). Read by dbo.Trg_Fee_DefineVacation_Rules and the leave types window.';
