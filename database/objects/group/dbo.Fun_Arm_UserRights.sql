-- The rights catalogue under a module's root (p_root, the module's number negated) with whether a user of a
-- company of the session's group tree holds each (right 11008).
CREATE OR REPLACE FUNCTION dbo.Fun_Arm_UserRights(p_company integer, p_user_id integer, p_root integer)
RETURNS TABLE (RecNo integer, ParentID integer, Name varchar, Held boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM dbo.Fun_Arm_RequireGroupAdmin(p_company, 11008);
    RETURN QUERY SELECT f.RecNo, f.ParentID, f.Name,
                        EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser a
                                 WHERE a.Company = p_company AND a.UserID = p_user_id AND a.StateIndex = f.RecNo)
                   FROM Main.Fun_FindChilds(p_root, 0) f;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Arm_UserRights(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Arm_UserRights(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Arm_UserRights IS
    'A group company user''s rights under a module''s root. Called by the users'' rights window.';
