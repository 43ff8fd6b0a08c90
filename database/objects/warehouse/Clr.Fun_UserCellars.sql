-- The warehouses the session's user may use for one purpose, as the users' warehouse rights give them: a
-- row of the user in force (Active) with that right ticked. The user and company come from the session's
-- own role, so no argument can widen the list; the installation's role sees every warehouse of the
-- company it names. Rights: 'ViewDocument', 'InsertDocument', 'ConfValue', 'NotConfValue', 'Pricing',
-- 'Del_Pricing', 'Show_Pricing', or 'Any' for any row of the user whatever it ticks.
DROP FUNCTION IF EXISTS Clr.Fun_UserCellars(text, integer);
CREATE OR REPLACE FUNCTION Clr.Fun_UserCellars(p_right text, p_company integer DEFAULT NULL)
RETURNS TABLE (RecNo integer, CodeCellar varchar, NameCellar varchar) LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_installation constant boolean := Main.Fun_IsInstallationRole();
    v_company integer := CASE WHEN v_installation THEN p_company ELSE Main.Fun_SessionCompany() END;
    v_right constant text := lower(p_right);
BEGIN
    IF v_right IS NULL OR v_right NOT IN ('any', 'viewdocument', 'insertdocument', 'confvalue', 'notconfvalue', 'pricing',
                              'del_pricing', 'show_pricing') THEN
        RAISE EXCEPTION 'unknown warehouse right %', p_right USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF v_installation THEN
        RETURN QUERY SELECT c.RecNo, c.CodeCellar, c.NameCellar FROM Tbl_Clr_DefineCellar c
                      WHERE c.Company = v_company ORDER BY c.CodeCellar;
        RETURN;
    END IF;
    -- One static statement, its plan kept for the session: the stock checks ask this on every read.
    RETURN QUERY
    SELECT c.RecNo, c.CodeCellar, c.NameCellar FROM Tbl_Clr_DefineCellar c
      JOIN Tbl_Clr_PermissionCellar p ON p.Company = c.Company AND p.RNCellar = c.RecNo
      JOIN Tbl_Main_DefineUser u ON u.Company = p.Company AND u.UserID = p.UserID
     WHERE c.Company = v_company AND u.SQLUserName = session_user::text AND u.Active = 1
       AND (v_right = 'any'
            OR (p.Active = 1 AND CASE v_right WHEN 'viewdocument' THEN p.ViewDocument
                                              WHEN 'insertdocument' THEN p.InsertDocument
                                              WHEN 'confvalue' THEN p.ConfValue
                                              WHEN 'notconfvalue' THEN p.NotConfValue
                                              WHEN 'pricing' THEN p.Pricing
                                              WHEN 'del_pricing' THEN p.Del_Pricing
                                              ELSE p.Show_Pricing END = 1))
     ORDER BY c.CodeCellar;
END $$;

REVOKE ALL ON FUNCTION Clr.Fun_UserCellars(text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_UserCellars(text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_UserCellars IS
    'The warehouses the session user holds a warehouse right for. Called by the warehouse pickers (fUserCellarsCondition of warehouse/Unit_Clr_Functions) and by Clr.SP_RequireCellarRight.';
