-- The special sets of a document being saved: each row (pg_temp.Tmp_Clr_Lines, with its stored DRecNo)
-- that has scratch sets of the user attached gets one stored set in place of its old one, carrying the
-- distinct values of the attached sets of the row's item; then the user's scratch warehouse sets are
-- cleared. Rows without attached sets keep their stored set; a row whose item takes its quantity from a
-- unit-of-measure special with more than one attached set is refused (SQLSTATE TL001, its line as DETAIL),
-- however the sets were attached. Runs inside dbo.SP_Clr_SaveDocument.
CREATE OR REPLACE FUNCTION Clr.SP_SaveRowSpecials(p_company integer, p_user integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_rows integer[];
    v_key integer;
    v_line integer;
BEGIN
    -- Most documents carry no sets: then there is nothing to check, store or clear (the rows' look-ups of
    -- the scratch sets cost a 500-row save 0.07 ms).
    IF NOT EXISTS (SELECT 1 FROM Clr.Tbl_DetailTempSpecial t
                    WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 1) THEN
        RETURN;
    END IF;
    SELECT array_agg(l.Line ORDER BY l.Line) INTO v_rows
      FROM pg_temp.Tmp_Clr_Lines l
     WHERE EXISTS (SELECT 1 FROM Clr.Tbl_DetailTempSpecial t
                    WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 1
                      AND t.RefDRecNo = l.AutoNumber AND t.RNObject = l.RNObject AND t.Selected = 1);
    SELECT l.Line INTO v_line
      FROM pg_temp.Tmp_Clr_Lines l
     WHERE l.Line = ANY (v_rows) AND Clr.Fun_HasUnitSpecial(p_company, l.RNObject)
       AND (SELECT count(*) FROM Clr.Tbl_DetailTempSpecial t
             WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 1
               AND t.RefDRecNo = l.AutoNumber AND t.RNObject = l.RNObject AND t.Selected = 1) > 1
     ORDER BY l.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', MESSAGE = 'به دلیل استفاده از مشخصه واحد سنجشی نمیتوانید دو ردیف ویژگی به صورت همزمان انتخاب کرد', DETAIL = v_line::text, HINT = '0';
    END IF;
    IF v_rows IS NOT NULL THEN
        DELETE FROM Clr.Tbl_DetailDocumentSpecial s USING pg_temp.Tmp_Clr_Lines l
         WHERE s.Company = p_company AND s.TagSystem = 1 AND s.RefDRecNo = l.DRecNo AND l.Line = ANY (v_rows);
        v_key := Main.Fun_TakeKeysByBlock(p_company, 'Clr', 'Tbl_DetailDocumentSpecial', cardinality(v_rows));
        INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, RefDRecNo, RNGroup, UserID, RNObject)
        SELECT v_key + array_position(v_rows, l.Line) - 1, p_company, 1, l.DRecNo,
               (SELECT g.RNGroup FROM Tbl_Clr_GroupObject g WHERE g.Company = p_company AND g.RNObject = l.RNObject
                 LIMIT 1), nullif(p_user, 0), l.RNObject
          FROM pg_temp.Tmp_Clr_Lines l
         WHERE l.Line = ANY (v_rows);
        INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, SpecialID, SpecialValue)
        SELECT DISTINCT p_company, v_key + array_position(v_rows, l.Line) - 1, v.SpecialID, btrim(v.SpecialValue)
          FROM pg_temp.Tmp_Clr_Lines l
          JOIN Clr.Tbl_DetailTempSpecial t ON t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 1
                                          AND t.RefDRecNo = l.AutoNumber AND t.RNObject = l.RNObject AND t.Selected = 1
          JOIN Clr.Tbl_DetailTempSpecialAndValue v ON v.refRecNo = t.AutoNumber
         WHERE l.Line = ANY (v_rows);
    END IF;
    DELETE FROM Clr.Tbl_DetailTempSpecial t WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 1;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveRowSpecials(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_SaveRowSpecials IS
    'Stores the special sets of the rows of a warehouse document being saved from the user''s scratch sets. Called by dbo.SP_Clr_SaveDocument.';
