-- Refuses a costing call of another company or without the right, with the standard text; the
-- installation's role passes. For the rights no table holds (copy, recompute).
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_RequireRight(p_company integer, p_right integer)
RETURNS void LANGUAGE plpgsql STABLE AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(p_right) THEN
        RAISE EXCEPTION 'شما مجوز انجام این عملیات را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_RequireRight(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_RequireRight IS
    'Checks the company and a right of a costing action on the server. Called by the costing copy and recompute.';
