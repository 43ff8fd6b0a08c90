-- The attributes and serials of a daily report's rows being saved (pg_temp.Tmp_Por_Products and
-- Tmp_Por_Waster of dbo.SP_Por_SaveDocument, each row with its stored key NewKey and the link Link its
-- scratch sets and serials carry). A row whose link has the user's ticked scratch sets (tag 5 product, 6
-- consumption, by RefProdObject or RefWasterObject) takes one stored set in place of its old one, with the
-- distinct values of those sets, and its attribute text from the first of them; a row whose link has the
-- user's scratch serials (tag 4 product, 3 consumption, by RefDRecNo) takes the ticked ones in place of its
-- stored ones. A row of an item whose group makes serials compulsory (kind 2) must end with one. Then the
-- scratch of the links sent goes; another session's scratch, even the same user's, is not touched.
CREATE OR REPLACE FUNCTION dbo.SP_Por_SaveRowSpecials(p_company integer, p_user integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_key integer;
    v_count integer;
BEGIN
    -- Most reports carry neither, in a company that makes no serial compulsory: nothing to do.
    IF NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Por_Products WHERE Link IS NOT NULL)
       AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Por_Waster WHERE Link IS NOT NULL)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineSerialBarcode b WHERE b.Company = p_company AND b.IsActive = 1
                          AND b.Kind = 2) THEN
        RETURN;
    END IF;
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Por_RowLinks (Tag integer, SerialTag integer, Key integer, Link integer,
        RNObject integer, Pos integer) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Por_RowLinks');
    TRUNCATE pg_temp.Tmp_Por_RowLinks;
    INSERT INTO pg_temp.Tmp_Por_RowLinks
    SELECT 5, 4, p.NewKey, p.Link, p.RNObject, p.Pos FROM pg_temp.Tmp_Por_Products p
    UNION ALL
    SELECT 6, 3, w.NewKey, w.Link, w.RNObject, w.Product * 100000 + w.Pos FROM pg_temp.Tmp_Por_Waster w;
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Por_RowLinks l WHERE l.Link IS NOT NULL) THEN
        -- Sets.
        CREATE TEMP TABLE IF NOT EXISTS Tmp_Por_RowSets (Tag integer, Key integer, RNObject integer, First integer,
            NewKey integer) ON COMMIT DROP;
        PERFORM Main.SP_RequireOwnTempTable('Tmp_Por_RowSets');
        TRUNCATE pg_temp.Tmp_Por_RowSets;
        INSERT INTO pg_temp.Tmp_Por_RowSets
        SELECT l.Tag, l.Key, l.RNObject,
               (SELECT t.AutoNumber FROM Clr.Tbl_DetailTempSpecial t
                 WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = l.Tag AND t.Selected = 1
                   AND t.RNObject = l.RNObject
                   AND (CASE WHEN l.Tag = 5 THEN t.RefProdObject ELSE t.RefWasterObject END) = l.Link
                 ORDER BY t.Row, t.AutoNumber LIMIT 1), NULL
          FROM pg_temp.Tmp_Por_RowLinks l
         WHERE l.Link IS NOT NULL;
        DELETE FROM pg_temp.Tmp_Por_RowSets WHERE First IS NULL;
        SELECT count(*) INTO v_count FROM pg_temp.Tmp_Por_RowSets;
        IF v_count > 0 THEN
            DELETE FROM Clr.Tbl_DetailDocumentSpecial s USING pg_temp.Tmp_Por_RowSets r
             WHERE s.Company = p_company AND s.TagSystem = r.Tag
               AND (CASE WHEN r.Tag = 5 THEN s.RefProdObject ELSE s.RefWasterObject END) = r.Key;
            v_key := Main.Fun_TakeKeysByBlock(p_company, 'Clr', 'Tbl_DetailDocumentSpecial', v_count);
            UPDATE pg_temp.Tmp_Por_RowSets r SET NewKey = v_key - 1 + k.n
              FROM (SELECT Tag, Key, row_number() OVER (ORDER BY Tag, Key)::integer AS n FROM pg_temp.Tmp_Por_RowSets) k
             WHERE r.Tag = k.Tag AND r.Key = k.Key;
            INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, RefProdObject, RefWasterObject,
                                                       RNGroup, UserID, RNObject)
            SELECT r.NewKey, p_company, r.Tag, CASE WHEN r.Tag = 5 THEN r.Key END, CASE WHEN r.Tag = 6 THEN r.Key END,
                   t.RNGroup, nullif(p_user, 0), r.RNObject
              FROM pg_temp.Tmp_Por_RowSets r JOIN Clr.Tbl_DetailTempSpecial t ON t.AutoNumber = r.First;
            INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, SpecialID, SpecialValue)
            SELECT DISTINCT p_company, r.NewKey, v.SpecialID, btrim(v.SpecialValue)
              FROM pg_temp.Tmp_Por_RowSets r
              JOIN pg_temp.Tmp_Por_RowLinks l ON l.Tag = r.Tag AND l.Key = r.Key
              JOIN Clr.Tbl_DetailTempSpecial t
                ON t.Company = p_company AND t.UserID = p_user AND t.TagSystem = r.Tag AND t.Selected = 1
               AND t.RNObject = r.RNObject
               AND (CASE WHEN r.Tag = 5 THEN t.RefProdObject ELSE t.RefWasterObject END) = l.Link
              JOIN Clr.Tbl_DetailTempSpecialAndValue v ON v.refRecNo = t.AutoNumber;
            -- A row's attribute text says what its values are.
            UPDATE Tbl_Por_ProductionObject o SET SerialObject = nullif(dbo.getSpecialObjectWithControlStock(r.First, 0), '')
              FROM pg_temp.Tmp_Por_RowSets r
             WHERE r.Tag = 5 AND o.Company = p_company AND o.DRecNo = r.Key;
            UPDATE Tbl_Por_WasterObject o SET SerialObject = nullif(dbo.getSpecialObjectWithControlStock(r.First, 0), '')
              FROM pg_temp.Tmp_Por_RowSets r
             WHERE r.Tag = 6 AND o.Company = p_company AND o.RowID = r.Key;
        END IF;

        -- Serials.
        IF EXISTS (SELECT 1 FROM Tbl_Clr_TempSerialObject t JOIN pg_temp.Tmp_Por_RowLinks l
                     ON t.TagSystem = l.SerialTag AND t.RefDRecNo = l.Link
                    WHERE t.Company = p_company AND t.UserID = p_user) THEN
            DELETE FROM Tbl_Clr_SerialObject s USING pg_temp.Tmp_Por_RowLinks l
             WHERE s.Company = p_company AND s.TagSystem = l.SerialTag AND s.RefDRecNoClr = l.Key
               AND EXISTS (SELECT 1 FROM Tbl_Clr_TempSerialObject t
                            WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = l.SerialTag
                              AND t.RefDRecNo = l.Link);
            INSERT INTO Tbl_Clr_SerialObject (Company, TagSystem, RNSerialBarcode, RNObject, RefDRecNoClr, SerialFix,
                                              SerialCounter, UserID, Selected)
            SELECT DISTINCT ON (l.SerialTag, l.Key, t.SerialFix, t.SerialCounter)
                   p_company, l.SerialTag, t.RNSerialBarcode, l.RNObject, l.Key, t.SerialFix, t.SerialCounter,
                   nullif(p_user, 0), 1
              FROM pg_temp.Tmp_Por_RowLinks l
              JOIN Tbl_Clr_TempSerialObject t ON t.Company = p_company AND t.UserID = p_user
                                             AND t.TagSystem = l.SerialTag AND t.RefDRecNo = l.Link
                                             AND t.RNObject = l.RNObject AND t.Selected = 1
             ORDER BY l.SerialTag, l.Key, t.SerialFix, t.SerialCounter;
        END IF;
        DELETE FROM Clr.Tbl_DetailTempSpecial t USING pg_temp.Tmp_Por_RowLinks l
         WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = l.Tag
           AND (CASE WHEN l.Tag = 5 THEN t.RefProdObject ELSE t.RefWasterObject END) = l.Link;
        DELETE FROM Tbl_Clr_TempSerialObject t USING pg_temp.Tmp_Por_RowLinks l
         WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = l.SerialTag AND t.RefDRecNo = l.Link;
    END IF;

    -- Compulsory serials (the item's group's structure of kind 2 in force).
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineSerialBarcode b WHERE b.Company = p_company AND b.IsActive = 1
                      AND b.Kind = 2) THEN
        RETURN;
    END IF;
    SELECT l.Tag INTO v_count
      FROM pg_temp.Tmp_Por_RowLinks l
     WHERE EXISTS (SELECT 1 FROM Tbl_Clr_GroupObject g
                     JOIN Tbl_Clr_DefineSerialBarcode b ON b.Company = g.Company AND b.RNGroup = g.RNGroup
                    WHERE g.Company = p_company AND g.RNObject = l.RNObject AND b.IsActive = 1 AND b.Kind = 2)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_SerialObject s
                        WHERE s.Company = p_company AND s.TagSystem = l.SerialTag AND s.RefDRecNoClr = l.Key)
     ORDER BY l.Tag, l.Pos LIMIT 1;
    IF v_count = 5 THEN
        RAISE EXCEPTION 'محصولات دارای بارکد نمی تواند بدون شناسه بارکد ثبت شود' USING ERRCODE = 'check_violation';
    ELSIF v_count = 6 THEN
        RAISE EXCEPTION 'مصارف دارای بارکد نمی تواند بدون شناسه بارکد ثبت شود' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Por_SaveRowSpecials(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Por_SaveRowSpecials IS
    'Stores the attributes and serials of a daily report''s rows from the user''s scratch sets and serials. Called by dbo.SP_Por_SaveDocument.';
