-- The uses of an employment type in its company; a type with any is neither deleted nor renumbered, and
-- keeps its title and tax method. Each payroll table that comes to refer to types (tax tables, decrees)
-- adds its test here.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_EmployeeTypeUses(p_company integer, p_code integer)
RETURNS TABLE (UseKind integer, Message text) LANGUAGE sql STABLE AS $$
    -- The tax rows of the type's own method: its tax tables, or its flat percentages.
    SELECT 1, 'برای نوع استخدامی انتخابی ' || CASE WHEN t.Tax = 1 THEN 'جدول مالیاتی' ELSE 'درصد مالیاتی' END
              || ' تعریف شده است.'
      FROM Tbl_Fee_DefineEmployeeType t
     WHERE t.Company = p_company AND t.EmployeeCode = p_code
       AND CASE WHEN t.Tax = 1
                THEN EXISTS (SELECT 1 FROM Tbl_Fee_HeaderTax h WHERE h.Company = p_company AND h.EmployeeCode = p_code)
                ELSE EXISTS (SELECT 1 FROM Tbl_Fee_CentTax c WHERE c.Company = p_company AND c.EmployeeCode = p_code)
           END
    UNION ALL
    SELECT 2, 'برای نوع استخدامی انتخابی تقویم کاری تعریف شده است.'::text
     WHERE EXISTS (SELECT 1 FROM Tbl_Fee_DefineWorkCalendar c WHERE c.Company = p_company AND c.EmployeeCode = p_code)
    UNION ALL
    SELECT 3, 'برای نوع استخدامی انتخابی عامل حقوقی تعریف شده است.'
     WHERE EXISTS (SELECT 1 FROM Tbl_Fee_BehoofDetail d WHERE d.Company = p_company AND d.EmployeeCode = p_code)
    UNION ALL
    SELECT 4, 'با نوع استخدامی انتخابی محاسبه حقوق انجام شده است.'
     WHERE EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f WHERE f.Company = p_company AND f.EmployeeCode = p_code)
    UNION ALL
    SELECT 5, 'برای نوع استخدامی انتخابی شیفت کاری تعریف شده است.'
     WHERE EXISTS (SELECT 1 FROM Tbl_Main_DefineShiftWork s WHERE s.Company = p_company AND s.RNEmployeeCode = p_code)
    UNION ALL
    SELECT 6, 'برای نوع استخدامی انتخابی نوع مرخصی تعریف شده است.'
     WHERE EXISTS (SELECT 1 FROM Tbl_Fee_DefineVacation v WHERE v.Company = p_company AND v.EmployeeCode = p_code)
    ORDER BY 1
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_EmployeeTypeUses IS
    'The uses of an employment type in its company. Read by dbo.Trg_Fee_EmployeeType_Rules and the employment-type window.';
