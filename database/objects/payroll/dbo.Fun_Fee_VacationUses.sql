-- Whether a leave code has been used in the company's monthly work: leave of that code in a work record, or
-- a payslip with a leave buy-back (P124) on a work record. With p_employee only the work done under that
-- employment type counts.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_VacationUses(p_company integer, p_code integer, p_employee integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT (Main.Fun_IsInstallationRole() OR p_company = Main.Fun_SessionCompany())
       AND EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfo h
                    WHERE h.Company = p_company AND (p_employee IS NULL OR h.EmployeeCode = p_employee)
                      AND (EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfoItems i
                                    WHERE i.Company = h.Company AND i.PersonelCode = h.PersonelCode
                                      AND i.Year = h.Year AND i.Month = h.Month AND i.ItemName = 'V' || p_code
                                      AND coalesce(i.TextValue, '00 : 00 : 00') <> '00 : 00 : 00')
                           OR EXISTS (SELECT 1 FROM Tbl_Fee_MonthFeeItems p
                                       WHERE p.Company = h.Company AND p.PersonelCode = h.PersonelCode
                                         AND p.Year = h.Year AND p.Month = h.Month AND p.ItemName = 'P124'
                                         AND (p.Amount IS NOT NULL OR p.TextValue IS NOT NULL))))
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_VacationUses(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_VacationUses(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_VacationUses IS
    'Whether a leave code was used in the company''s monthly work (of one employment type, or any). Read by dbo.Trg_Fee_DefineVacation_Rules and the leave types window.';
