-- Writes a viewer's group rows (which users' documents of which system the viewer may view, edit, delete),
-- given as parallel arrays, all in one statement. Guarded by the rights editor's right 11: the groups widen
-- what a user may reach, and a viewer who holds rights the caller lacks is not changed. p_version is the
-- record version of 'main.usergroups' the groups window read with the rows, refused when they changed since.
DROP FUNCTION IF EXISTS Main.SP_SaveGroupUser(integer, integer, integer[], integer[], integer[], integer[], integer[]);
CREATE OR REPLACE FUNCTION Main.SP_SaveGroupUser(p_company integer, p_viewer integer, p_system integer[],
                                                 p_user_view integer[], p_view integer[], p_edit integer[],
                                                 p_delete integer[], p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 11);
    IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineUser WHERE Company = p_company AND UserID = p_viewer) THEN
        RAISE EXCEPTION 'user % of company % does not exist', p_viewer, p_company USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.Fun_RequireRightsCovered(p_company, p_viewer);
    PERFORM Main.SP_CheckRecordVersion('main.usergroups', p_company, ARRAY[p_viewer::text], p_version);
    INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView, AccessEdit, AccessDelete)
    SELECT p_company, p_viewer, r.u, r.s, r.v, r.e, r.d
      FROM unnest(p_user_view, p_system, p_view, p_edit, p_delete) AS r(u, s, v, e, d)
     WHERE r.u <> p_viewer
       AND EXISTS (SELECT 1 FROM Tbl_Main_DefineUser x WHERE x.Company = p_company AND x.UserID = r.u)
    ON CONFLICT (Company, UserID, UserView, System) DO UPDATE
       SET AccessView = EXCLUDED.AccessView, AccessEdit = EXCLUDED.AccessEdit,
           AccessDelete = EXCLUDED.AccessDelete;
END $$;
REVOKE ALL ON FUNCTION Main.SP_SaveGroupUser(integer, integer, integer[], integer[], integer[], integer[], integer[], bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_SaveGroupUser(integer, integer, integer[], integer[], integer[], integer[], integer[], bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_SaveGroupUser IS
    'Writes which users documents a viewer may reach, per system (right 11). Called by the user groups window.';
