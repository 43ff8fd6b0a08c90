-- Gives a warehouse row being entered the attribute set of the sale row it is taken from: the sale row's
-- stored sets (TagSystem 2 by RefDRecNoSale) become the session user's ticked scratch sets of the warehouse
-- row (TagSystem 1, RefDRecNo p_row: a staging row's AutoNumber, or the key a delivery gives its row), in
-- place of any the row had, which the warehouse save then stores on the row (Clr.SP_SaveRowSpecials). Runs
-- with the caller's rights on the user's own scratch rows; p_company counts only for the installation role.
CREATE OR REPLACE FUNCTION Clr.SP_SendSpecialToCellar(p_company integer, p_sale integer, p_row integer,
                                                     p_cellar integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    DELETE FROM Clr.Tbl_DetailTempSpecial t
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.TagSystem = 1 AND t.RefDRecNo = p_row;
    WITH sets AS (
        INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, RNGroup, RNObject, RNCellar, RefDRecNo,
                                               RefDRecNoSale, Selected)
        SELECT v_actor.Company, v_actor.UserID, 1, x.RNGroup, x.RNObject, coalesce(p_cellar, 0), p_row, p_sale, 1
          FROM Clr.Tbl_DetailDocumentSpecial x
         WHERE x.Company = v_actor.Company AND x.TagSystem = 2 AND x.RefDRecNoSale = p_sale
        RETURNING AutoNumber, RefDRecNoSale, RNObject)
    INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, SpecialID, SpecialValue)
    SELECT DISTINCT v_actor.Company, v_actor.UserID, t.AutoNumber, v.SpecialID, v.SpecialValue
      FROM sets t
      JOIN Clr.Tbl_DetailDocumentSpecial x ON x.Company = v_actor.Company AND x.TagSystem = 2
                                          AND x.RefDRecNoSale = t.RefDRecNoSale AND x.RNObject = t.RNObject
      JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON v.Company = x.Company AND v.refRecNo = x.RecNo;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SendSpecialToCellar(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SendSpecialToCellar(integer, integer, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_SendSpecialToCellar IS
    'Gives a warehouse row being entered the attribute set of its sale row, as the user''s scratch sets. Called by the purchase invoice window (sale base rows) and Sal.SP_SaveDocSellar.';
