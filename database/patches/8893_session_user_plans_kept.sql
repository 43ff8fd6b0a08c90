-- The session's user as PL/pgSQL, whose plan the session keeps: as SQL functions with their own search
-- path they were planned again at every call (once a sale invoice's save, and at every statement
-- the row policies of per-user and staging tables run). The same answer: the first active user of the
-- session's own role, null for any other role.
CREATE OR REPLACE FUNCTION Main.Fun_SessionUser()
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
BEGIN
    SELECT UserID INTO v_user FROM dbo.Tbl_Main_DefineUser WHERE SQLUserName = session_user::text AND Active = 1;
    RETURN v_user;
END $$;

-- The warehouse's own name for it asks the same.
CREATE OR REPLACE FUNCTION Clr.Fun_SessionUser()
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN Main.Fun_SessionUser();
END $$;
