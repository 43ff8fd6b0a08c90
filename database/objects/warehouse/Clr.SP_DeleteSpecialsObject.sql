-- Deletes an item's values of its fixed specials and empties the description they gave it. Rights: the
-- item's delete right (1034); the company and user are the session's.
DROP FUNCTION IF EXISTS Clr.SP_DeleteSpecialsObject(integer);
CREATE FUNCTION Clr.SP_DeleteSpecialsObject(p_object integer)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
BEGIN
    IF v_company IS NULL THEN
        RAISE EXCEPTION 'permission denied: no session company' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Main.Fun_RequireRight(v_company, 1034);
    DELETE FROM Clr.Tbl_NewObjectSpecial WHERE Company = v_company AND RNObject = p_object;
    UPDATE Tbl_Clr_DefineObject SET DesObject = '' WHERE Company = v_company AND RecNo = p_object;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DeleteSpecialsObject(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_DeleteSpecialsObject(integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_DeleteSpecialsObject IS
    'Deletes an item''s special values and empties its description. Called by TForm_Clr_NewObjectSpecial.';
