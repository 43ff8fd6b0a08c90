-- The warehouses the defaults window offers for a user and a sale form (menu item 3149): those the target
-- user may issue from, whoever edits.
CREATE OR REPLACE FUNCTION Sal.Fun_DefaultUserCellars(p_company integer, p_user integer, p_form integer)
RETURNS TABLE (RecNo integer, CodeCellar varchar, NameCellar varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
BEGIN
    PERFORM Main.Fun_RequireRight(v_company, 3149);
    RETURN QUERY SELECT * FROM Sal.Fun_CellarsOfUser(v_company, p_user, p_form);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_DefaultUserCellars(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_DefaultUserCellars(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_DefaultUserCellars IS
    'The warehouses a user''s defaults of a sale form may name. Called by the defaults window (TForm_Sal_DefaultUserInfo).';
