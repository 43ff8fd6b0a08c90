-- The uses of a salary item in its company, in the order the item window reports them: its amounts in
-- decrees, work records and payslips (1), its values in decrees (2), personnel-form items on it (3), its
-- settings (4) and the formulas of other items (5). An item with any is neither deleted nor given another
-- code or kind. Each payroll table that comes to refer to items adds its test here. A definer: the item
-- window asks it of amounts its user may not read (the session's company only, but for the rules'
-- triggers, which judge a row being written), and learns only the use.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_BehoofUses(p_company integer, p_code integer)
RETURNS TABLE (UseKind integer, Message text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT (Main.Fun_IsInstallationRole() OR p_company = Main.Fun_SessionCompany() OR pg_trigger_depth() > 0) THEN
        RAISE EXCEPTION 'permission denied: another company''s items' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY
    WITH names AS (SELECT dbo.Fun_Fee_BehoofColumns(p_code) AS n)
    SELECT 1, 'با عامل انتخابی کارکرد یا محاسبه حقوق انجام ده است'::text
     WHERE EXISTS (SELECT 1 FROM Tbl_Fee_MonthFeeItems v, names
                    WHERE v.Company = p_company AND v.ItemName = ANY (names.n)
                      AND (v.Amount <> 0 OR v.TextValue ~ '[1-9]'))
        OR EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfoItems v, names
                    WHERE v.Company = p_company AND v.ItemName = ANY (names.n)
                      AND (v.Amount <> 0 OR v.TextValue ~ '[1-9]'))
        OR EXISTS (SELECT 1 FROM Tbl_Fee_FiatItems v, names
                    WHERE v.Company = p_company AND v.ItemName = ANY (names.n)
                      AND (v.Amount <> 0 OR v.TextValue ~ '[1-9]'))
        OR EXISTS (SELECT 1 FROM Tbl_Fee_TempFiatItems v, names
                    WHERE v.Company = p_company AND v.ItemName = ANY (names.n)
                      AND (v.Amount <> 0 OR v.TextValue ~ '[1-9]'))
    UNION ALL
    SELECT 2, 'عامل انتخابی در حکم استفاده شده است'
     WHERE EXISTS (SELECT 1 FROM Tbl_Fee_FiatDetail d WHERE d.Company = p_company AND d.BehoofCode = p_code)
        OR EXISTS (SELECT 1 FROM Tbl_Fee_TempFiatDetail d WHERE d.Company = p_company AND d.BehoofCode = p_code)
    UNION ALL
    SELECT 3, 'عامل انتخابی بعنوان آیتم فرم تعریف شده است'
     WHERE EXISTS (SELECT 1 FROM Main.Tbl_FormItems i WHERE i.Company = p_company AND i.RefBehoof = p_code)
    UNION ALL
    SELECT 4, 'عامل انتخابی در ارتباط عوامل با بیمه اضافه شده است'
     WHERE EXISTS (SELECT 1 FROM Tbl_Fee_BehoofDetail d WHERE d.Company = p_company AND d.BehoofCode = p_code)
    UNION ALL
    SELECT 5, f.Message FROM (
        SELECT 'این عامل در فرمول ' || m.FarsiBehoof || ' استفاده شده است' AS Message
          FROM Tbl_Fee_BehoofDetail d
          JOIN Tbl_Fee_BehoofMaster m ON m.Company = d.Company AND m.BehoofCode = d.BehoofCode
         WHERE d.Company = p_company AND d.BehoofCode <> p_code
           AND (dbo.Fun_Fee_FormulaUses(d.FormulList, '@P' || p_code)
                OR dbo.Fun_Fee_FormulaUses(d.FormulCeil, '@P' || p_code))
         ORDER BY d.BehoofCode LIMIT 1) f
    ORDER BY 1
    ;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_BehoofUses(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_BehoofUses(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_BehoofUses IS
    'The uses of a salary item in its company (amounts, decree values, form items, settings, formulas). Read by dbo.Trg_Fee_BehoofMaster_Rules and the item window.';
