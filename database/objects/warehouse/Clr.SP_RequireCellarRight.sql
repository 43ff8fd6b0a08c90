-- Refuses, inside the caller's transaction, a warehouse the session's user holds no such right for, so a
-- warehouse typed by its code or key gets no further than one picked from the list. Returns the
-- warehouse's key. Warehouse documents and every other writer that names a warehouse call it.
DROP FUNCTION IF EXISTS Clr.SP_RequireCellarRight(integer, text);
CREATE OR REPLACE FUNCTION Clr.SP_RequireCellarRight(p_cellar integer, p_right text)
RETURNS integer LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN p_cellar;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Clr.Fun_UserCellars(p_right) c WHERE c.RecNo = p_cellar) THEN
        RAISE EXCEPTION 'برای انبار انتخابی دسترسی ندارید.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN p_cellar;
END $$;

REVOKE ALL ON FUNCTION Clr.SP_RequireCellarRight(integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_RequireCellarRight(integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_RequireCellarRight IS
    'Raises insufficient_privilege unless the session user holds the warehouse right for the warehouse. Called by fCellarByCode and by the writers of warehouse documents.';
