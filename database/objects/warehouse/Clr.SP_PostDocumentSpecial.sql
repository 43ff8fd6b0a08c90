-- Attaches the session user's ticked scratch sets of an item to the calling row: a staging row of the
-- warehouse document being edited (p_tagsystem 1, p_autonumber Tbl_Clr_TempExportation.AutoNumber, by
-- RefDRecNo), a buffer row of the sale document being edited (2, Sal.Tbl_TempExportation.AutoNumber, by
-- RefDRecNoSale) or a row of the weighing ticket being edited (3, the ticket window's link of the row, by
-- RefDRecNoSale), or a product or consumption row of the daily work report being edited (5 by RefProdObject,
-- 6 by RefWasterObject, the report window's link of the row). Sets attached to the row and no longer ticked, and the item's unattached sets, are dropped.
-- An item whose rows take their quantity from a unit-of-measure special keeps one ticked set a row.
-- Returns the row's attribute text, the stock key of its first attached set (empty when none). Runs with the
-- caller's rights on the user's own scratch rows; the caller's save stores them.
DROP FUNCTION IF EXISTS Clr.SP_PostDocumentSpecial(integer, integer);
DROP FUNCTION IF EXISTS Clr.SP_PostDocumentSpecial(integer, integer, integer);
CREATE FUNCTION Clr.SP_PostDocumentSpecial(p_autonumber integer, p_rnobject integer, p_tagsystem integer DEFAULT 1)
RETURNS text LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := Clr.Fun_SessionUser();
BEGIN
    IF v_company IS NULL OR v_user IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_tagsystem IS NULL OR p_tagsystem NOT IN (1, 2, 3, 5, 6) THEN
        RAISE EXCEPTION 'نوع ردیف ویژگی نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    DELETE FROM Clr.Tbl_DetailTempSpecial t
     WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = p_tagsystem
       AND ((CASE p_tagsystem WHEN 1 THEN t.RefDRecNo WHEN 5 THEN t.RefProdObject WHEN 6 THEN t.RefWasterObject ELSE t.RefDRecNoSale END = p_autonumber
             AND (t.Selected <> 1 OR t.RNObject <> p_rnobject))
            OR (CASE p_tagsystem WHEN 1 THEN t.RefDRecNo WHEN 5 THEN t.RefProdObject WHEN 6 THEN t.RefWasterObject ELSE t.RefDRecNoSale END = 0 AND t.RNObject = p_rnobject
                AND t.Selected <> 1));
    IF Clr.Fun_HasUnitSpecial(v_company, p_rnobject)
       AND (SELECT count(*) FROM Clr.Tbl_DetailTempSpecial t
             WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = p_tagsystem
               AND t.RNObject = p_rnobject AND t.Selected = 1
               AND CASE p_tagsystem WHEN 1 THEN t.RefDRecNo WHEN 5 THEN t.RefProdObject WHEN 6 THEN t.RefWasterObject ELSE t.RefDRecNoSale END IN (0, p_autonumber)) > 1 THEN
        RAISE EXCEPTION '%', 'به دلیل استفاده از مشخصه واحد سنجشی نمیتوانید دو ردیف ویژگی به صورت همزمان انتخاب کرد' USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Clr.Tbl_DetailTempSpecial t
       SET RefDRecNo = CASE WHEN p_tagsystem = 1 THEN p_autonumber ELSE t.RefDRecNo END,
           RefDRecNoSale = CASE WHEN p_tagsystem IN (2, 3) THEN p_autonumber ELSE t.RefDRecNoSale END,
           RefProdObject = CASE WHEN p_tagsystem = 5 THEN p_autonumber ELSE t.RefProdObject END,
           RefWasterObject = CASE WHEN p_tagsystem = 6 THEN p_autonumber ELSE t.RefWasterObject END
     WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = p_tagsystem
       AND CASE p_tagsystem WHEN 1 THEN t.RefDRecNo WHEN 5 THEN t.RefProdObject WHEN 6 THEN t.RefWasterObject ELSE t.RefDRecNoSale END = 0
       AND t.RNObject = p_rnobject AND t.Selected = 1;
    RETURN coalesce((SELECT dbo.getSpecialObjectWithControlStock(t.AutoNumber, 1)
                       FROM Clr.Tbl_DetailTempSpecial t
                      WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = p_tagsystem
                        AND CASE p_tagsystem WHEN 1 THEN t.RefDRecNo WHEN 5 THEN t.RefProdObject WHEN 6 THEN t.RefWasterObject ELSE t.RefDRecNoSale END = p_autonumber
                      ORDER BY t.Row, t.AutoNumber LIMIT 1), '');
END $$;
GRANT EXECUTE ON FUNCTION Clr.SP_PostDocumentSpecial(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_PostDocumentSpecial IS
    'Attaches the user''s ticked special sets to a warehouse staging row, a sale buffer row, a weighing ticket row or a daily work report row and returns its attribute text. Called by TForm_Clr_DetailDocumentSpecial.';
