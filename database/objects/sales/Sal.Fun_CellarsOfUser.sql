-- The active warehouses of the company in which the user may issue documents, for a sale form that keeps a
-- warehouse (its Cellar setting; none for one that does not). The user is the one the defaults are for,
-- not the one who edits them. Not for users' roles: Sal.Fun_DefaultUserCellars lists it for the window
-- under its right, the rules of Sal.Tbl_DefaultUserInfo ask it for every writer.
CREATE OR REPLACE FUNCTION Sal.Fun_CellarsOfUser(p_company integer, p_user integer, p_form integer)
RETURNS TABLE (RecNo integer, CodeCellar varchar, NameCellar varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT c.RecNo, c.CodeCellar, c.NameCellar
      FROM Tbl_Clr_DefineCellar c
     WHERE c.Company = p_company AND c.Active = 1
       AND EXISTS (SELECT 1 FROM Sal.Tbl_DefineForm f
                    WHERE f.Company = p_company AND f.RecNo = p_form AND f.Cellar = 1)
       AND EXISTS (SELECT 1 FROM Tbl_Clr_PermissionCellar p
                    WHERE p.Company = p_company AND p.RNCellar = c.RecNo AND p.UserID = p_user
                      AND p.Active = 1 AND p.InsertDocument = 1)
     ORDER BY c.CodeCellar;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_CellarsOfUser(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_CellarsOfUser IS
    'The active warehouses a user may issue documents from, for a sale form with a warehouse. Called by Sal.Fun_DefaultUserCellars and Sal.Trg_Sal_DefaultUserInfo_Rules.';
