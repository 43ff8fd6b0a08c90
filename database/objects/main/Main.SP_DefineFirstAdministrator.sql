-- The first start of a fresh database, which has no user at all: the built-in administrator of the first
-- active company (a new company when there is none) gets its own role with the password the person chose,
-- every right of the catalogue and of the administration windows; the company is made the primary one,
-- the modules the installation ships are switched on and the company gets the home currency. Returns the administrator's user name, or null when
-- the database has users already, so it can happen only once. Only the installation's role may call it; the
-- role is made by the superuser step's definer.
CREATE OR REPLACE FUNCTION Main.SP_DefineFirstAdministrator(p_verifier text, p_hash text)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_user_id constant integer := 1;
    c_user_name constant text := 'ادمين تاروانل';
    -- companies, users (new, edit, delete), password, rights, user control, print, backup, system manager
    c_admin_rights constant integer[] := ARRAY[2, 6, 7, 8, 9, 10, 11, 12, 14, 16, 27];
    v_company integer;
    v_role text;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() THEN
        RAISE EXCEPTION 'only the installation''s role may define the first administrator'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Main.Fun_CheckPasswordForms(p_verifier, p_hash);
    LOCK TABLE Tbl_Main_DefineUser IN SHARE ROW EXCLUSIVE MODE;
    IF EXISTS (SELECT 1 FROM Tbl_Main_DefineUser) THEN
        RETURN NULL;
    END IF;

    SELECT min(CompanyID) INTO v_company FROM Tbl_Main_DefineCompany WHERE Active = 1;
    IF v_company IS NULL THEN
        INSERT INTO Tbl_Main_DefineCompany (CompanyID, Active)
        SELECT coalesce(max(CompanyID), 0) + 1, 1 FROM Tbl_Main_DefineCompany
        RETURNING CompanyID INTO v_company;
    END IF;
    -- Only a primary company creates the chart and the other master rows; the first one of an
    -- installation is the primary one unless another already is.
    UPDATE Tbl_Main_DefineCompany SET IsPrimary = 1
     WHERE CompanyID = v_company AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineCompany WHERE IsPrimary = 1);

    v_role := current_database() || '_ts_' || v_company || '_' || c_user_id;
    IF length(v_role) > 63 THEN
        RAISE EXCEPTION 'the role name % is too long for the server', v_role;
    END IF;
    PERFORM Roles.SP_WriteUserRole(v_role, true, p_verifier);

    INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, PassWordCheck, Active, SQLUserName)
    VALUES (c_user_id, v_company, c_user_name, p_hash, hashtext(p_hash), 1, v_role);
    INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)
    SELECT v_company, c_user_id, r
      FROM (SELECT unnest(c_admin_rights) UNION SELECT RecNo FROM Main.Tbl_SystemActionForms WHERE RecNo >= 0) AS rights(r)
    ON CONFLICT DO NOTHING;
    -- Only the modules this installation ships are switched on: each module's patch sets its switch's
    -- default, so a module that is not there asks for no settings and shows no menus.
    INSERT INTO Main.Tbl_System (Company) VALUES (v_company)
    ON CONFLICT (Company) DO NOTHING;
    -- The home currency, where accounting is installed: bank accounts and cash boxes ask for one.
    IF to_regprocedure('Acc.SP_SeedHomeCurrency(integer)') IS NOT NULL THEN
        PERFORM Acc.SP_SeedHomeCurrency(v_company);
    END IF;
    -- The system salary items the payslip and the insurance and tax files read, where payroll is installed.
    IF to_regprocedure('dbo.SP_Fee_SeedSystemItems(integer)') IS NOT NULL THEN
        PERFORM dbo.SP_Fee_SeedSystemItems(v_company);
    END IF;
    RETURN c_user_name;
END $$;
REVOKE ALL ON FUNCTION Main.SP_DefineFirstAdministrator(text, text) FROM PUBLIC;

COMMENT ON FUNCTION Main.SP_DefineFirstAdministrator IS
    'Makes the built-in administrator of a fresh database, once. Called by the first-administrator window.';
