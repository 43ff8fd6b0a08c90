-- The users the defaults window may choose (menu item 3149): the company's active users with their
-- person's detail account. A process administrator (3078 with 3173: the company's first administrator)
-- holds every process right and is left out by those rights, whatever its name.
CREATE OR REPLACE FUNCTION Sal.Fun_DefaultUserList(p_company integer)
RETURNS TABLE (UserID integer, UserName varchar, NameFormal varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3149);
    RETURN QUERY
    SELECT u.UserID, u.UserName::varchar, Acc.Fun_FormalName(u.Company, u.RNPersona)::varchar
      FROM Tbl_Main_DefineUser u
     WHERE u.Company = v_company AND u.Active = 1
       AND NOT (EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser r
                         WHERE r.Company = u.Company AND r.UserID = u.UserID AND r.StateIndex = 3078)
                AND EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser r
                             WHERE r.Company = u.Company AND r.UserID = u.UserID AND r.StateIndex = 3173))
     ORDER BY u.UserName;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_DefaultUserList(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_DefaultUserList(integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_DefaultUserList IS
    'The users a default row of sale documents may be for, process administrators left out. Called by the defaults window (TForm_Sal_DefaultUserInfo).';
