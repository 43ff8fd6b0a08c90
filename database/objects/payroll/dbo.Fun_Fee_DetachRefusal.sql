-- Why an item may not be detached from an employment type and insurance, empty when it may: a formula of
-- another item of the company, a decree or a payslip of the pair uses it. An item deleted with its
-- settings passes (its own rule has let it go). A definer: the window asks it of decrees and payslips its
-- user may not read (the session's company only, but for the rules' triggers, which judge a row being
-- written), and learns only the refusal.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_DetachRefusal(p_company integer, p_code integer, p_employee integer,
                                                     p_insurance integer)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_name text;
    v_message text;
BEGIN
    IF NOT (Main.Fun_IsInstallationRole() OR p_company = Main.Fun_SessionCompany() OR pg_trigger_depth() > 0) THEN
        RAISE EXCEPTION 'permission denied: another company''s items' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT m.FarsiBehoof INTO v_name FROM Tbl_Fee_BehoofMaster m WHERE m.Company = p_company AND m.BehoofCode = p_code;
    IF v_name IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT v_name || ' در فرمول ' || m.FarsiBehoof || ' استفاده شده است ' INTO v_message
      FROM Tbl_Fee_BehoofDetail d
      JOIN Tbl_Fee_BehoofMaster m ON m.Company = d.Company AND m.BehoofCode = d.BehoofCode
     WHERE d.Company = p_company AND d.BehoofCode <> p_code
       AND (dbo.Fun_Fee_FormulaUses(d.FormulList, '@P' || p_code) OR dbo.Fun_Fee_FormulaUses(d.FormulCeil, '@P' || p_code))
     ORDER BY d.BehoofCode LIMIT 1;
    IF v_message IS NULL AND (
           EXISTS (SELECT 1 FROM Tbl_Fee_FiatItems v
                    WHERE v.Company = p_company AND v.ItemName = ANY (dbo.Fun_Fee_BehoofColumns(p_code))
                      AND (v.Amount <> 0 OR v.TextValue ~ '[1-9]'))
        OR EXISTS (SELECT 1 FROM Tbl_Fee_TempFiatItems v
                    WHERE v.Company = p_company AND v.ItemName = ANY (dbo.Fun_Fee_BehoofColumns(p_code))
                      AND (v.Amount <> 0 OR v.TextValue ~ '[1-9]'))) THEN
        v_message := v_name || ' در حکم کارگزینی استفاده شده است ';
    END IF;
    IF v_message IS NULL AND EXISTS (
           SELECT 1 FROM Tbl_Fee_MonthFeeItems v
             JOIN Tbl_Fee_MonthFee f ON f.Company = v.Company AND f.PersonelCode = v.PersonelCode
                                    AND f.Year = v.Year AND f.Month = v.Month AND f.OrderCode = v.OrderCode
            WHERE v.Company = p_company AND v.ItemName = ANY (dbo.Fun_Fee_BehoofColumns(p_code))
              AND f.EmployeeCode = p_employee AND f.CodeInsurance = p_insurance
              AND (v.Amount <> 0 OR v.TextValue ~ '[1-9]')) THEN
        v_message := v_name || ' در فیش حقوقی استفاده شده است ';
    END IF;
    RETURN v_message;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_DetachRefusal(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_DetachRefusal(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_DetachRefusal IS
    'Why a salary item may not be detached from an employment type and insurance. Read by dbo.Trg_Fee_BehoofDetail_Rules and the items-per-insurance window.';
