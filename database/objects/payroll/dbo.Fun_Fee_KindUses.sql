-- Whether a loan kind ('L') or a complementary insurance kind ('C') of the company is in use: a value of its
-- items in a work record or a payslip (L, LD, C and the code), or a loan request or insurance enrolment of
-- the kind (an enrolment's premiums stand under it).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_KindUses(p_company integer, p_kind text, p_code integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_names text[];
BEGIN
    IF NOT (Main.Fun_IsInstallationRole() OR p_company = Main.Fun_SessionCompany()) THEN
        RAISE EXCEPTION 'permission denied: another company''s kinds' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_kind = 'L' THEN
        v_names := ARRAY['L' || p_code, 'LD' || p_code];
    ELSIF p_kind = 'C' THEN
        v_names := ARRAY['C' || p_code];
    ELSE
        RAISE EXCEPTION 'unknown kind %', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfoItems i
                    WHERE i.Company = p_company AND i.ItemName = ANY (v_names)
                      AND (coalesce(i.Amount, 0) <> 0 OR coalesce(i.TextValue, '') <> ''))
        OR EXISTS (SELECT 1 FROM Tbl_Fee_MonthFeeItems p
                    WHERE p.Company = p_company AND p.ItemName = ANY (v_names)
                      AND (coalesce(p.Amount, 0) <> 0 OR coalesce(p.TextValue, '') <> ''))
        OR (p_kind = 'L' AND EXISTS (SELECT 1 FROM Tbl_Fee_RequestLoan r
                                      WHERE r.Company = p_company AND r.CodeLoan = p_code))
        OR (p_kind = 'C' AND EXISTS (SELECT 1 FROM Tbl_Fee_RequestComIns r
                                      WHERE r.Company = p_company AND r.CodeComIns = p_code));
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_KindUses(integer, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_KindUses(integer, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_KindUses IS
    'Whether a payroll loan kind or complementary insurance kind is used. Read by dbo.Trg_Fee_DefineKind_Rules and the kinds windows.';
