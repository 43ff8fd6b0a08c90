-- The variants of an item a warehouse row may issue, as the session user's scratch sets: one unticked set
-- per attribute text whose kept stock in the warehouse (all places) is above zero, its values those the text
-- stands for and its Value the stock, read from the kept figures by their key. The user's unattached sets
-- of the item are replaced first; the sets already attached to the staging row (p_autonumber) stay, with
-- their stock, which counts back what the row's stored issue (p_drecno) took. Runs with the caller's rights.
DROP FUNCTION IF EXISTS Clr.SP_SearchSpecial(integer, integer, integer, integer);
CREATE FUNCTION Clr.SP_SearchSpecial(p_autonumber integer, p_drecno integer, p_rnobject integer, p_rncellar integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := Clr.Fun_SessionUser();
    v_group integer;
    v_row integer;
BEGIN
    IF v_company IS NULL OR v_user IS NULL THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT g.RNGroup INTO v_group FROM Tbl_Clr_GroupObject g WHERE g.Company = v_company AND g.RNObject = p_rnobject
     LIMIT 1;
    DELETE FROM Clr.Tbl_DetailTempSpecial t
     WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 1 AND t.RefDRecNo = 0
       AND t.RNObject = p_rnobject;
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_Variants (SerialObject text, Qty numeric) ON COMMIT DROP;
    DELETE FROM Tmp_Clr_Variants;
    INSERT INTO Tmp_Clr_Variants
    SELECT v.SerialObject, sum(v.Qty)
      FROM (SELECT s.SerialObject, s.Qty FROM Clr.Tbl_SpecialStock s
             WHERE s.Company = v_company AND s.RNCellar = p_rncellar AND s.RNObject = p_rnobject
            UNION ALL
            SELECT btrim(d.SerialObject), -Clr.Fun_KindDirection(d.DIndexDocument) * d.PriValue
              FROM Tbl_Clr_DetailDocument d
             WHERE d.Company = v_company AND d.DRecNo = p_drecno AND d.RNObject = p_rnobject
               AND d.DRNCellar = p_rncellar AND btrim(d.SerialObject) <> '') v
     GROUP BY v.SerialObject;
    UPDATE Clr.Tbl_DetailTempSpecial t SET Value = coalesce(
               (SELECT v.Qty FROM Tmp_Clr_Variants v
                 WHERE v.SerialObject = dbo.getSpecialObjectWithControlStock(t.AutoNumber, 1)), 0)
     WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 1 AND t.RefDRecNo = p_autonumber;
    SELECT coalesce(max(t.Row), 0) INTO v_row FROM Clr.Tbl_DetailTempSpecial t
     WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 1 AND t.RNObject = p_rnobject;
    DELETE FROM Tmp_Clr_Variants v
     WHERE v.Qty <= 0 OR EXISTS (SELECT 1 FROM Clr.Tbl_DetailTempSpecial t
                                  WHERE t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 1
                                    AND t.RefDRecNo = p_autonumber
                                    AND dbo.getSpecialObjectWithControlStock(t.AutoNumber, 1) = v.SerialObject);
    INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, Row, RNGroup, RNObject, RNCellar, Selected, Value)
    SELECT v_company, v_user, 1, v_row + row_number() OVER (ORDER BY v.SerialObject), v_group, p_rnobject, p_rncellar,
           0, v.Qty
      FROM Tmp_Clr_Variants v;
    INSERT INTO Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, SpecialID, SpecialValue)
    SELECT v_company, v_user, t.AutoNumber, k.SpecialID, k.SpecialValue
      FROM (SELECT v.SerialObject, v_row + row_number() OVER (ORDER BY v.SerialObject) AS Row FROM Tmp_Clr_Variants v) r
      JOIN Clr.Tbl_DetailTempSpecial t ON t.Company = v_company AND t.UserID = v_user AND t.TagSystem = 1
                                      AND t.RefDRecNo = 0 AND t.RNObject = p_rnobject AND t.Row = r.Row
     CROSS JOIN LATERAL Clr.Fun_SpecialKeyValues(v_company, v_group, r.SerialObject) k;
END $$;
GRANT EXECUTE ON FUNCTION Clr.SP_SearchSpecial(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SearchSpecial IS
    'Lists an item''s attribute variants in stock in a warehouse as the user''s scratch sets. Called by TForm_Clr_DetailDocumentSpecial.';
