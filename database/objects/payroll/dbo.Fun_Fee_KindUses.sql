-- Whether a loan kind ('L') or a complementary insurance kind ('C') of the company is in use: a value of its
-- items in a work record or a payslip (L, LD, C and the code), or a row of the tables that name the kind
-- (loan requests, insurance enrolments and their instalments) once those tables exist. A table that exists
-- without the kind's column fails the check, so a delete is refused rather than let through.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_KindUses(p_company integer, p_kind text, p_code integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_names text[];
    v_tables text[];
    v_column text;
    v_table text;
    v_used boolean;
BEGIN
    IF NOT (Main.Fun_IsInstallationRole() OR p_company = Main.Fun_SessionCompany()) THEN
        RAISE EXCEPTION 'permission denied: another company''s kinds' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_kind = 'L' THEN
        v_names := ARRAY['L' || p_code, 'LD' || p_code];
        v_tables := ARRAY['tbl_fee_requestloan'];
        v_column := 'codeloan';
    ELSIF p_kind = 'C' THEN
        v_names := ARRAY['C' || p_code];
        v_tables := ARRAY['tbl_fee_requestcomins', 'tbl_fee_paymentcomins'];
        v_column := 'codecomins';
    ELSE
        RAISE EXCEPTION 'unknown kind %', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Fee_MonthInfoItems i
                WHERE i.Company = p_company AND i.ItemName = ANY (v_names)
                  AND (coalesce(i.Amount, 0) <> 0 OR coalesce(i.TextValue, '') <> ''))
       OR EXISTS (SELECT 1 FROM Tbl_Fee_MonthFeeItems p
                   WHERE p.Company = p_company AND p.ItemName = ANY (v_names)
                     AND (coalesce(p.Amount, 0) <> 0 OR coalesce(p.TextValue, '') <> '')) THEN
        RETURN true;
    END IF;
    FOREACH v_table IN ARRAY v_tables LOOP
        CONTINUE WHEN to_regclass(format('dbo.%I', v_table)) IS NULL;
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM dbo.%I WHERE Company = $1 AND %I = $2)', v_table, v_column)
           INTO v_used USING p_company, p_code;
        IF v_used THEN
            RETURN true;
        END IF;
    END LOOP;
    RETURN false;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_KindUses(integer, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_KindUses(integer, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_KindUses IS
    'Whether a payroll loan kind or complementary insurance kind is used. Read by dbo.Trg_Fee_DefineKind_Rules and the kinds windows.';
