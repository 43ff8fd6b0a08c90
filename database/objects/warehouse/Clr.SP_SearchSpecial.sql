-- The variants of an item a warehouse row (p_tagsystem 1) or a sale row (2) may take, as the session user's
-- scratch sets: one set per attribute text, its values those the text stands for and its Value the
-- quantity. Without a base row: the attribute texts whose quantity in the warehouse in the fiscal year (the
-- year's warehouse rows, receipts less issues) is above zero, unticked; a warehouse receipt of kinds
-- 1001-1009 is offered none. With a base row (p_base): the base row's attribute text with what is left of it
-- (its quantity less the rows already based on it), ticked; a sale row's base is a sale row. The quantities
-- count back what the calling row's stored row (p_drecno) took; an attribute text another of the user's
-- buffer rows of the item carries is not offered again. The user's unattached sets of the item are replaced
-- first; the sets already attached to the buffer row (p_autonumber) stay, with their quantity. The kept stock
-- still decides at the save. Runs with the caller's rights.
DROP FUNCTION IF EXISTS Clr.SP_SearchSpecial(integer, integer, integer, integer);
DROP FUNCTION IF EXISTS Clr.SP_SearchSpecial(integer, integer, integer, integer, integer, integer, text);
DROP FUNCTION IF EXISTS Clr.SP_SearchSpecial(integer, integer, integer, integer, integer, integer, text, integer);
CREATE FUNCTION Clr.SP_SearchSpecial(p_autonumber integer, p_drecno integer, p_rnobject integer, p_rncellar integer,
                                     p_kind integer, p_base integer, p_fiscal_year text, p_tagsystem integer DEFAULT 1)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := Clr.Fun_SessionUser();
    v_sale boolean := p_tagsystem = 2;
    v_group integer;
    v_row integer;
BEGIN
    IF v_company IS NULL OR v_user IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_tagsystem IS NULL OR p_tagsystem NOT IN (1, 2) THEN
        RAISE EXCEPTION 'نوع ردیف ویژگی نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT g.RNGroup INTO v_group FROM Tbl_Clr_GroupObject g WHERE g.Company = v_company AND g.RNObject = p_rnobject
     LIMIT 1;
    DELETE FROM Clr.Tbl_DetailTempSpecial t
     WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = p_tagsystem AND t.RNObject = p_rnobject
       AND CASE WHEN v_sale THEN t.RefDRecNoSale ELSE t.RefDRecNo END = 0;
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_Variants (SerialObject text, Qty numeric) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_Variants');
    DELETE FROM Tmp_Clr_Variants;
    IF coalesce(p_base, 0) > 0 AND v_sale THEN
        INSERT INTO Tmp_Clr_Variants
        SELECT btrim(b.SerialObject),
               coalesce(b.Qty, 0) - coalesce((SELECT sum(o.Qty) FROM Sal.Tbl_DetailDocument o
                                               WHERE o.Company = v_company AND o.RecNoAdvert = b.DRecNo
                                                 AND o.IndexAdvert BETWEEN 3000 AND 3499
                                                 AND o.DRecNo <> coalesce(p_drecno, 0)), 0)
          FROM Sal.Tbl_DetailDocument b
         WHERE b.Company = v_company AND b.DRecNo = p_base AND b.RNObject = p_rnobject
           AND btrim(b.SerialObject) <> '';
    ELSIF coalesce(p_base, 0) > 0 THEN
        INSERT INTO Tmp_Clr_Variants
        SELECT btrim(b.SerialObject),
               b.PriValue - coalesce((SELECT sum(o.PriValue) FROM Tbl_Clr_DetailDocument o
                                       WHERE o.Company = v_company AND o.RecNoAdvert = b.DRecNo
                                         AND o.DRecNo <> coalesce(p_drecno, 0)), 0)
          FROM Tbl_Clr_DetailDocument b
         WHERE b.Company = v_company AND b.DRecNo = p_base AND b.RNObject = p_rnobject
           AND btrim(b.SerialObject) <> '';
    ELSIF v_sale OR NOT coalesce(p_kind, 0) BETWEEN 1001 AND 1009 THEN
        -- A sale row's own stored row is no warehouse row: nothing of the warehouse's is counted back.
        INSERT INTO Tmp_Clr_Variants
        SELECT btrim(d.SerialObject), sum(Clr.Fun_KindDirection(d.DIndexDocument) * d.PriValue)
          FROM Tbl_Clr_DetailDocument d
         WHERE d.Company = v_company AND d.RNObject = p_rnobject AND d.DRNCellar = p_rncellar
           AND d.DFiscalYear = p_fiscal_year AND (v_sale OR d.DRecNo <> coalesce(p_drecno, 0))
           AND btrim(d.SerialObject) <> ''
         GROUP BY 1;
    END IF;
    IF v_sale THEN
        DELETE FROM Tmp_Clr_Variants v
         WHERE EXISTS (SELECT 1 FROM Sal.Tbl_TempExportation e
                        WHERE e.Company = v_company AND e.UserID = v_user AND e.RNObject = p_rnobject
                          AND e.AutoNumber <> p_autonumber AND btrim(e.SerialObject) = v.SerialObject);
    ELSE
        DELETE FROM Tmp_Clr_Variants v
         WHERE EXISTS (SELECT 1 FROM Tbl_Clr_TempExportation e
                        WHERE e.Company = v_company AND e.UserID = v_user AND e.RNObject = p_rnobject
                          AND e.AutoNumber <> p_autonumber AND btrim(e.SerialObject) = v.SerialObject);
    END IF;
    UPDATE Clr.Tbl_DetailTempSpecial t SET Value = coalesce(
               (SELECT v.Qty FROM Tmp_Clr_Variants v
                 WHERE v.SerialObject = dbo.getSpecialObjectWithControlStock(t.AutoNumber, 1)), 0)
     WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = p_tagsystem
       AND CASE WHEN v_sale THEN t.RefDRecNoSale ELSE t.RefDRecNo END = p_autonumber;
    SELECT coalesce(max(t.Row), 0) INTO v_row FROM Clr.Tbl_DetailTempSpecial t
     WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = p_tagsystem AND t.RNObject = p_rnobject;
    DELETE FROM Tmp_Clr_Variants v
     WHERE v.Qty <= 0 OR EXISTS (SELECT 1 FROM Clr.Tbl_DetailTempSpecial t
                                  WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = p_tagsystem
                                    AND CASE WHEN v_sale THEN t.RefDRecNoSale ELSE t.RefDRecNo END = p_autonumber
                                    AND dbo.getSpecialObjectWithControlStock(t.AutoNumber, 1) = v.SerialObject);
    INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, Row, RNGroup, RNObject, RNCellar, Selected, Value)
    SELECT v_company, v_user, p_tagsystem, v_row + row_number() OVER (ORDER BY v.SerialObject), v_group, p_rnobject,
           p_rncellar, CASE WHEN coalesce(p_base, 0) > 0 THEN 1 ELSE 0 END, v.Qty
      FROM Tmp_Clr_Variants v;
    INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, SpecialID, SpecialValue)
    SELECT v_company, v_user, t.AutoNumber, k.SpecialID, k.SpecialValue
      FROM (SELECT v.SerialObject, v_row + row_number() OVER (ORDER BY v.SerialObject) AS Row FROM Tmp_Clr_Variants v) r
      JOIN Clr.Tbl_DetailTempSpecial t ON t.Company = v_company AND t.UserID = v_user AND t.TagSystem = p_tagsystem
                                      AND CASE WHEN v_sale THEN t.RefDRecNoSale ELSE t.RefDRecNo END = 0
                                      AND t.RNObject = p_rnobject AND t.Row = r.Row
     CROSS JOIN LATERAL Clr.Fun_SpecialKeyValues(v_company, v_group, r.SerialObject) k;
END $$;
GRANT EXECUTE ON FUNCTION Clr.SP_SearchSpecial(integer, integer, integer, integer, integer, integer, text, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SearchSpecial IS
    'Lists the attribute variants a warehouse or sale row may take (the fiscal year''s in the warehouse, or a base row''s) as the user''s scratch sets. Called by TForm_Clr_DetailDocumentSpecial.';
