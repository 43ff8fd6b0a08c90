-- The item attributes and serials of the rows of a sale document being saved (pg_temp.Tmp_Sal_Lines, with
-- their keys), from the user's scratch rows of the sale window (TagSystem 2, each naming its buffer row by
-- AutoNumber): a row with a scratch attribute set of its item gets one stored set in place of its old one,
-- with the set's distinct values; a row with scratch serials gets the ticked ones in place of its old ones.
-- Rows without scratch rows keep what they had. Then the user's scratch attribute sets of the sale window are
-- cleared, as the window's save does. Sale rows' serials move no stock (the delivery does). Runs inside
-- Sal.SP_SaveDocument, after the rows are written.
CREATE OR REPLACE FUNCTION Sal.SP_SaveRowSpecials(p_company integer, p_user integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_rows integer[];
    v_key integer;
BEGIN
    SELECT array_agg(l.Line ORDER BY l.Line) INTO v_rows
      FROM pg_temp.tmp_sal_lines l
     WHERE l.AutoNumber IS NOT NULL
       AND EXISTS (SELECT 1 FROM Clr.Tbl_DetailTempSpecial t
                    WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 2
                      AND t.RefDRecNoSale = l.AutoNumber AND t.RNObject = l.RNObject);
    IF v_rows IS NOT NULL THEN
        DELETE FROM Clr.Tbl_DetailDocumentSpecial s USING pg_temp.tmp_sal_lines l
         WHERE s.Company = p_company AND s.TagSystem = 2 AND s.RefDRecNoSale = l.DRecNo AND l.Line = ANY (v_rows);
        v_key := Main.Fun_TakeKeysByBlock(p_company, 'Clr', 'Tbl_DetailDocumentSpecial', cardinality(v_rows));
        INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, RefDRecNoSale, RNGroup, UserID, RNObject)
        SELECT v_key + array_position(v_rows, l.Line) - 1, p_company, 2, l.DRecNo,
               (SELECT t.RNGroup FROM Clr.Tbl_DetailTempSpecial t
                 WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 2 AND t.RefDRecNoSale = l.AutoNumber
                 ORDER BY t.AutoNumber LIMIT 1), nullif(p_user, 0), l.RNObject
          FROM pg_temp.tmp_sal_lines l
         WHERE l.Line = ANY (v_rows);
        INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, SpecialID, SpecialValue)
        SELECT DISTINCT p_company, v_key + array_position(v_rows, l.Line) - 1, v.SpecialID, btrim(v.SpecialValue)
          FROM pg_temp.tmp_sal_lines l
          JOIN Clr.Tbl_DetailTempSpecial t ON t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 2
                                          AND t.RefDRecNoSale = l.AutoNumber AND t.RNObject = l.RNObject
          JOIN Clr.Tbl_DetailTempSpecialAndValue v ON v.refRecNo = t.AutoNumber
         WHERE l.Line = ANY (v_rows);
    END IF;
    DELETE FROM Clr.Tbl_DetailTempSpecial t WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 2;

    IF EXISTS (SELECT 1 FROM Tbl_Clr_TempSerialObject t
                WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 2) THEN
        DELETE FROM Tbl_Clr_SerialObject s USING pg_temp.tmp_sal_lines l
         WHERE s.Company = p_company AND s.TagSystem = 2 AND s.RefDRecNoSale = l.DRecNo
           AND EXISTS (SELECT 1 FROM Tbl_Clr_TempSerialObject t
                        WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 2
                          AND t.RefDRecNo = l.AutoNumber);
        INSERT INTO Tbl_Clr_SerialObject (Company, TagSystem, RNSerialBarcode, RNObject, RefDRecNoSale, SerialFix,
                                          SerialCounter, UserID, Selected)
        SELECT DISTINCT ON (l.DRecNo, t.SerialFix, t.SerialCounter)
               p_company, 2, t.RNSerialBarcode, t.RNObject, l.DRecNo, t.SerialFix, t.SerialCounter, nullif(p_user, 0), 1
          FROM pg_temp.tmp_sal_lines l
          JOIN Tbl_Clr_TempSerialObject t ON t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 2
                                         AND t.RefDRecNo = l.AutoNumber AND t.RNObject = l.RNObject
         WHERE t.Selected = 1
         ORDER BY l.DRecNo, t.SerialFix, t.SerialCounter;
        DELETE FROM Tbl_Clr_TempSerialObject t
         WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 2
           AND t.RefDRecNo IN (SELECT l.AutoNumber FROM pg_temp.tmp_sal_lines l);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveRowSpecials(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_SaveRowSpecials IS
    'Stores the item attributes and serials of the rows of a sale document being saved from the user''s scratch rows. Called by Sal.SP_SaveDocument.';
