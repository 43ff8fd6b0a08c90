-- Attaches the session user's ticked scratch sets of an item to a staging row of the warehouse document
-- being edited (p_autonumber, Tbl_Clr_TempExportation.AutoNumber): sets attached to the row and no longer
-- ticked, and the item's unattached sets, are dropped. Returns the row's attribute text, the stock key of
-- its first attached set (empty when none). Runs with the caller's rights on the user's own scratch rows.
DROP FUNCTION IF EXISTS Clr.SP_PostDocumentSpecial(integer, integer);
CREATE FUNCTION Clr.SP_PostDocumentSpecial(p_autonumber integer, p_rnobject integer)
RETURNS text LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := Clr.Fun_SessionUser();
BEGIN
    IF v_company IS NULL OR v_user IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    DELETE FROM Clr.Tbl_DetailTempSpecial t
     WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 1
       AND ((t.RefDRecNo = p_autonumber AND (t.Selected <> 1 OR t.RNObject <> p_rnobject))
            OR (t.RefDRecNo = 0 AND t.RNObject = p_rnobject AND t.Selected <> 1));
    UPDATE Clr.Tbl_DetailTempSpecial t SET RefDRecNo = p_autonumber
     WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 1 AND t.RefDRecNo = 0
       AND t.RNObject = p_rnobject AND t.Selected = 1;
    RETURN coalesce((SELECT dbo.getSpecialObjectWithControlStock(t.AutoNumber, 1)
                       FROM Clr.Tbl_DetailTempSpecial t
                      WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 1
                        AND t.RefDRecNo = p_autonumber
                      ORDER BY t.Row, t.AutoNumber LIMIT 1), '');
END $$;
GRANT EXECUTE ON FUNCTION Clr.SP_PostDocumentSpecial(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_PostDocumentSpecial IS
    'Attaches the user''s ticked special sets to a staging row and returns its attribute text. Called by TForm_Clr_DetailDocumentSpecial.';
