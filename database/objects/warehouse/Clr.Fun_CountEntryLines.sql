-- Counted quantities entered in bulk for count n of a tag, line by line: the item each line names (its
-- CodeObject, else a BarCode, else its TechnicalSpecs), the tag row it lands on and why a line cannot be
-- taken. p_rows: per line (keys in any letter case) CodeObject, BarCode, TechnicalSpecs, PriValue, ForValue,
-- ID for a scanner record (taken by one line only), Replace: true when the line's quantities replace what
-- its tag row holds before it, and Special1 to Special5, the item's special values (Clr.Fun_CountLineSpecials).
-- A line lands on the numbered row of its item with the attribute text of its values (the row without one
-- when it names none) that count n lists. Another attribute text of an item numbered on the tag is a
-- variant of its own, kept apart as the stock keeps it: in the first count it takes the item's bare row
-- without a text (below), else becomes a row of the item's tag (Tag, DRecNo empty); later counts list only
-- the rows the first count had. SerialObject: the text the line's row is to carry.
DROP FUNCTION IF EXISTS Clr.Fun_CountEntryLines(integer, integer, integer, jsonb);
CREATE FUNCTION Clr.Fun_CountEntryLines(p_company integer, p_header integer, p_count integer, p_rows jsonb)
RETURNS TABLE (Line integer, RNObject integer, DRecNo integer, ID integer, PriText text, ForText text, Refusal text,
               Replaced boolean, SerialObject text, Specials jsonb, Tag integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH e AS (
        SELECT x.n::integer AS Line, nullif(btrim(r ->> 'codeobject'), '') AS CodeObject,
               nullif(btrim(r ->> 'barcode'), '') AS BarCode, nullif(btrim(r ->> 'technicalspecs'), '') AS TechnicalSpecs,
               nullif(btrim(replace(r ->> 'privalue', ',', '')), '') AS PriText,
               nullif(btrim(replace(r ->> 'forvalue', ',', '')), '') AS ForText, nullif(r ->> 'id', '')::integer AS ID,
               coalesce(lower(r ->> 'replace') IN ('true', '1'), false) AS Replaced,
               ARRAY[r ->> 'special1', r ->> 'special2', r ->> 'special3', r ->> 'special4', r ->> 'special5'] AS Vals
          FROM jsonb_array_elements(coalesce(p_rows, '[]')) WITH ORDINALITY x(v, n)
         CROSS JOIN LATERAL (SELECT jsonb_object_agg(lower(k), val) AS r FROM jsonb_each(x.v) y(k, val)) l),
    i AS (
        SELECT e.*, coalesce(
                   (SELECT o.RecNo FROM Tbl_Clr_DefineObject o WHERE o.Company = p_company AND o.CodeObject = e.CodeObject),
                   (SELECT b.RNObject FROM Tbl_Clr_ObjectBarCode b WHERE b.Company = p_company AND b.BarCode = e.BarCode
                     ORDER BY b.Priority LIMIT 1),
                   (SELECT o.RecNo FROM Tbl_Clr_DefineObject o WHERE o.Company = p_company
                       AND o.TechnicalSpecs = e.TechnicalSpecs ORDER BY o.RecNo LIMIT 1)) AS RNObject
          FROM e),
    -- The rows count n lists, worked out once.
    listed AS MATERIALIZED (
        SELECT d.DRecNo, d.RNObject, coalesce(btrim(d.SerialObject), '') AS Text
          FROM Clr.Fun_TagCountRows(p_company, p_header, p_count) r
          JOIN Tbl_Clr_DetailSupplyTag d ON d.Company = p_company AND d.DRecNo = r.DRecNo),
    f AS (
        SELECT i.*, s.Specials, s.SerialObject, s.Refusal AS SpecialRefusal,
               (SELECT l.DRecNo FROM listed l WHERE l.RNObject = i.RNObject AND l.Text = s.SerialObject LIMIT 1) AS Found
          FROM i CROSS JOIN LATERAL Clr.Fun_CountLineSpecials(p_company, i.RNObject, i.Vals) s),
    -- A variant without a row in the first count: the first of its item takes the item's row without an
    -- attribute text while that row is bare (nothing counted, no stored set, no line of these on it);
    -- the others become rows of the item's tag.
    v AS (
        SELECT f.*, p_count = 1 AND f.Found IS NULL AND f.SerialObject <> '' AS Variant,
               f.SerialObject = (SELECT p.SerialObject FROM f p
                                  WHERE p.RNObject = f.RNObject AND p.Found IS NULL AND p.SerialObject <> ''
                                    AND p.SpecialRefusal IS NULL ORDER BY p.Line LIMIT 1) AS FirstVariant
          FROM f),
    t AS (
        SELECT v.*,
               coalesce(v.Found, CASE WHEN v.Variant AND v.FirstVariant THEN
                   (SELECT l.DRecNo FROM listed l JOIN Tbl_Clr_DetailSupplyTag d ON d.Company = p_company
                                                                                AND d.DRecNo = l.DRecNo
                     WHERE l.RNObject = v.RNObject AND l.Text = ''
                       AND num_nulls(d.PriValue1, d.ForValue1, d.PriValue2, d.ForValue2, d.PriValue3, d.ForValue3) = 6
                       AND NOT EXISTS (SELECT 1 FROM Clr.Tbl_DetailDocumentSpecial x
                                        WHERE x.Company = p_company AND x.TagSystem = 4 AND x.RefDRecNoTag = l.DRecNo)
                       AND NOT EXISTS (SELECT 1 FROM f p WHERE p.RNObject = v.RNObject AND p.SerialObject = ''
                                                  AND p.SpecialRefusal IS NULL)
                     LIMIT 1) END) AS Row,
               CASE WHEN v.Variant THEN
                   (SELECT min(d.Tag) FROM Tbl_Clr_DetailSupplyTag d
                     WHERE d.Company = p_company AND d.RefRecNo = p_header AND d.RNObject = v.RNObject AND d.Tag > 0)
               END AS ItemTag
          FROM v)
    SELECT t.Line, t.RNObject, t.Row, t.ID, t.PriText, t.ForText,
           CASE WHEN t.RNObject IS NULL THEN 'کالا یافت نشد.'
                WHEN t.SpecialRefusal IS NOT NULL THEN t.SpecialRefusal
                WHEN (t.PriText IS NOT NULL AND t.PriText !~ '^[0-9]+(\.[0-9]+)?$')
                     OR (t.ForText IS NOT NULL AND t.ForText !~ '^[0-9]+(\.[0-9]+)?$')
                     OR (t.PriText IS NULL AND t.ForText IS NULL) THEN 'مقدار کالا نامعتبر است.'
                WHEN t.ID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_PBarcode s
                                                       WHERE s.Company = p_company AND s.ID = t.ID AND s.Flag = 0)
                     OR t.ID IN (SELECT p.ID FROM t p WHERE p.Line < t.Line)
                     THEN 'رکورد بارکدخوان قبلا دریافت شده است.'
                WHEN t.Row IS NULL AND t.ItemTag IS NULL AND t.SerialObject <> ''
                     AND EXISTS (SELECT 1 FROM listed l WHERE l.RNObject = t.RNObject)
                     THEN 'کالا با این ویژگی در لیست این شمارش نمی باشد.'
                WHEN t.Row IS NULL AND t.ItemTag IS NULL THEN 'کالا در لیست این شمارش نمی باشد.' END,
           t.Replaced, t.SerialObject, t.Specials, CASE WHEN t.Row IS NULL THEN t.ItemTag END
      FROM t;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CountEntryLines(integer, integer, integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_CountEntryLines IS
    'The tag rows bulk count entries land on, and the refused entries. Called by Clr.SP_SaveCountEntries and Clr.Fun_CountEntriesCounted.';
