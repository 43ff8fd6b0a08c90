-- The background picture (1 to 4) of the user whose own role runs this session; no other row is touched.
CREATE OR REPLACE FUNCTION Main.SP_SetUserPicture(p_picture_no integer)
RETURNS void LANGUAGE sql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    UPDATE dbo.Tbl_Main_DefineUser SET PictureNo = p_picture_no::text
     WHERE SQLUserName = session_user::text AND p_picture_no BETWEEN 1 AND 4
$$;
REVOKE ALL ON FUNCTION Main.SP_SetUserPicture(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Main.SP_SetUserPicture(integer) TO tarvanel_user;

COMMENT ON FUNCTION Main.SP_SetUserPicture IS
    'Sets the background picture of the session user. Called by the main window.';
