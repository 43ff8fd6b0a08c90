-- The shop cash boxes the session's own user works at: the active boxes of the session's company linked to
-- the user (marks of kind 7). The installation's role, which has no user, gets every active box of the
-- company it names; for a user's role the argument is not asked. The shop document's save and the shop
-- windows ask it; a box not in it is not the cashier's.
CREATE OR REPLACE FUNCTION Sal.Fun_Store_UserCashBoxes(p_company integer)
RETURNS TABLE (Id integer, Code varchar(15), Name varchar(50), NameEN varchar(50), DateOpen varchar(10))
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_user integer;
BEGIN
    SELECT a.Company, a.UserID INTO v_company, v_user FROM Clr.Fun_Actor(p_company) a;
    RETURN QUERY
    SELECT b.Id, b.Code, b.Name, b.NameEN, b.DateOpen
      FROM Sal.Tbl_StoreCashBox b
     WHERE b.Company = v_company AND b.IsActive = 1
       AND (Main.Fun_IsInstallationRole()
            OR EXISTS (SELECT 1 FROM Sal.Tbl_Store_DefaultInfo m
                        WHERE m.Company = b.Company AND m.IndexTypeProccess = 7 AND m.Id_StoreCash = b.Id
                          AND m.UserId = v_user))
     ORDER BY b.Code;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_Store_UserCashBoxes(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_Store_UserCashBoxes(integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_Store_UserCashBoxes IS
    'The active shop cash boxes the session''s own user is linked to (every active box of the company for the installation role). Called by the shop document save and the shop windows.';
