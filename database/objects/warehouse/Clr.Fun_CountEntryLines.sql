-- Counted quantities entered in bulk for count n of a tag, line by line: the item each line names (its
-- CodeObject, else a BarCode, else its TechnicalSpecs), the tag row it lands on (a numbered row of the tag
-- that count n lists) and why a line cannot be taken. p_rows: per line (keys in any letter case)
-- CodeObject, BarCode, TechnicalSpecs, PriValue, ForValue, ID for a scanner record (taken by one line only)
-- and Replace: true when the line's quantities replace what its tag row holds before it.
DROP FUNCTION IF EXISTS Clr.Fun_CountEntryLines(integer, integer, integer, jsonb);
CREATE FUNCTION Clr.Fun_CountEntryLines(p_company integer, p_header integer, p_count integer, p_rows jsonb)
RETURNS TABLE (Line integer, RNObject integer, DRecNo integer, ID integer, PriText text, ForText text, Refusal text,
               Replaced boolean)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH e AS (
        SELECT x.n::integer AS Line, nullif(btrim(r ->> 'codeobject'), '') AS CodeObject,
               nullif(btrim(r ->> 'barcode'), '') AS BarCode, nullif(btrim(r ->> 'technicalspecs'), '') AS TechnicalSpecs,
               nullif(btrim(replace(r ->> 'privalue', ',', '')), '') AS PriText,
               nullif(btrim(replace(r ->> 'forvalue', ',', '')), '') AS ForText, nullif(r ->> 'id', '')::integer AS ID,
               coalesce(lower(r ->> 'replace') IN ('true', '1'), false) AS Replaced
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
    t AS (
        SELECT i.*, (SELECT r.DRecNo FROM Clr.Fun_TagCountRows(p_company, p_header, p_count) r
                       JOIN Tbl_Clr_DetailSupplyTag d ON d.Company = p_company AND d.DRecNo = r.DRecNo
                      WHERE d.RNObject = i.RNObject AND coalesce(d.SerialObject, '') = '' LIMIT 1) AS Row
          FROM i)
    SELECT t.Line, t.RNObject, t.Row, t.ID, t.PriText, t.ForText,
           CASE WHEN t.RNObject IS NULL THEN 'کالا یافت نشد.'
                WHEN (t.PriText IS NOT NULL AND t.PriText !~ '^[0-9]+(\.[0-9]+)?$')
                     OR (t.ForText IS NOT NULL AND t.ForText !~ '^[0-9]+(\.[0-9]+)?$')
                     OR (t.PriText IS NULL AND t.ForText IS NULL) THEN 'مقدار کالا نامعتبر است.'
                WHEN t.ID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_PBarcode s
                                                       WHERE s.Company = p_company AND s.ID = t.ID AND s.Flag = 0)
                     OR t.ID IN (SELECT p.ID FROM t p WHERE p.Line < t.Line)
                     THEN 'رکورد بارکدخوان قبلا دریافت شده است.'
                WHEN t.Row IS NULL THEN 'کالا در لیست این شمارش نمی باشد.' END,
           t.Replaced
      FROM t;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CountEntryLines(integer, integer, integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_CountEntryLines IS
    'The tag rows bulk count entries land on, and the refused entries. Called by Clr.SP_SaveCountEntries and Clr.Fun_CountEntriesCounted.';
