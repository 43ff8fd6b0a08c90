-- The chart's root for the session's company, made when missing and named after the company again when
-- its name changed; any user who opens the chart runs it, with or without the right to add nodes.
-- The chart is payroll's (Tbl_Fee_Organization) or, with p_loanfund, the loan fund's (Tbl_Loan_Organization).
DROP FUNCTION IF EXISTS dbo.SP_Fee_OrganizationRoot(integer);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_OrganizationRoot(p_company integer, p_loanfund boolean DEFAULT false)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_table text := CASE WHEN p_loanfund THEN 'tbl_loan_organization' ELSE 'tbl_fee_organization' END;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    -- Only the root, which the trigger makes the company's: no right of the user's is at stake.
    PERFORM Main.SP_SwitchRule('TableRights.dbo.' || v_table, true);
    EXECUTE format('INSERT INTO dbo.%I AS o (Company, Parent, Child, Name, Router, IconField)'
                   ' SELECT $1, 1, 0, coalesce(btrim(c.NameCompany), %L), %L, 10'
                   ' FROM (SELECT 1) one LEFT JOIN Tbl_Main_DefineCompany c ON c.CompanyID = $1'
                   ' ON CONFLICT (Company, Parent) DO UPDATE SET Name = EXCLUDED.Name'
                   ' WHERE o.Name IS DISTINCT FROM EXCLUDED.Name', v_table, '', '{1}')
      USING p_company;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.' || v_table, false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_OrganizationRoot(integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_OrganizationRoot(integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_OrganizationRoot IS
    'Makes or renames the root of the session company''s organisation chart, payroll''s or the loan fund''s. Called by TForm_Fee_Organization (and TForm_Loan_Organization) when it opens the chart.';
