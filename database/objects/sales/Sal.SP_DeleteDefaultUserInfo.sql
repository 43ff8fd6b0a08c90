-- Deletes one default row of the session's company (right 3152).
CREATE OR REPLACE FUNCTION Sal.SP_DeleteDefaultUserInfo(p_company integer, p_recno integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3152);
    DELETE FROM Sal.Tbl_DefaultUserInfo WHERE Company = v_company AND RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_DeleteDefaultUserInfo(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_DeleteDefaultUserInfo(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_DeleteDefaultUserInfo IS
    'Deletes one user''s default row of sale documents (right 3152). Called by the defaults window (TForm_Sal_DefaultUserInfo).';
