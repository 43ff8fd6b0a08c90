-- The chart's root for the session's company, made when missing and named after the company again when
-- its name changed; any user who opens the chart runs it, with or without the right to add nodes.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_OrganizationRoot(p_company integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    -- Only the root, which the trigger makes the company's: no right of the user's is at stake.
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_organization', true);
    INSERT INTO Tbl_Fee_Organization AS o (Company, Parent, Child, Name, Router, IconField)
    SELECT p_company, 1, 0, coalesce(btrim(c.NameCompany), ''), '{1}', 10
      FROM (SELECT 1) one LEFT JOIN Tbl_Main_DefineCompany c ON c.CompanyID = p_company
    ON CONFLICT (Company, Parent) DO UPDATE SET Name = EXCLUDED.Name WHERE o.Name IS DISTINCT FROM EXCLUDED.Name;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_organization', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_OrganizationRoot(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_OrganizationRoot(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_OrganizationRoot IS
    'Makes or renames the organisation chart''s root of the session company. Called by TForm_Fee_Organization when it opens the chart.';
