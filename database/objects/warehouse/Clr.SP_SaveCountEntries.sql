-- Counted quantities entered in bulk for count n of a tag (right 1293): from a workbook, the barcode
-- scanners' records or typed lines. p_rows: per line (keys in any letter case) CodeObject, else BarCode,
-- else TechnicalSpecs to find the item, PriValue, ForValue, and ID for a scanner record. A line is taken
-- when its item is a numbered row of the tag that count n lists; its quantities are added to the row's
-- (p_add) or replace them. The lines taken are saved together by the count's save, with its checks, and
-- their scanner records marked as taken; every refused line is returned with its position and reason.
DROP FUNCTION IF EXISTS Clr.SP_SaveCountEntries(integer, integer, jsonb, boolean, integer);
CREATE FUNCTION Clr.SP_SaveCountEntries(p_header integer, p_count integer, p_rows jsonb, p_add boolean DEFAULT true,
                                        p_company integer DEFAULT NULL)
RETURNS TABLE (Line integer, Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_rows jsonb;
BEGIN
    PERFORM Clr.SP_RequireRight(1293);
    PERFORM Clr.Fun_LockedTag(v_company, p_header);
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_CountEntries (Line integer, CodeObject text, BarCode text,
        TechnicalSpecs text, PriText text, ForText text, ID integer, RNObject integer, DRecNo integer,
        PriValue numeric, ForValue numeric, Refusal text) ON COMMIT DROP;
    TRUNCATE pg_temp.Tmp_Clr_CountEntries;
    INSERT INTO pg_temp.Tmp_Clr_CountEntries (Line, CodeObject, BarCode, TechnicalSpecs, PriText, ForText, ID)
    SELECT e.n::integer, nullif(btrim(e.r ->> 'codeobject'), ''), nullif(btrim(e.r ->> 'barcode'), ''),
           nullif(btrim(e.r ->> 'technicalspecs'), ''), nullif(btrim(replace(e.r ->> 'privalue', ',', '')), ''),
           nullif(btrim(replace(e.r ->> 'forvalue', ',', '')), ''), nullif(e.r ->> 'id', '')::integer
      FROM jsonb_array_elements(coalesce(p_rows, '[]')) WITH ORDINALITY x(v, n)
     CROSS JOIN LATERAL (SELECT x.n, (SELECT jsonb_object_agg(lower(k), val) FROM jsonb_each(x.v) y(k, val)) AS r) e;

    UPDATE pg_temp.Tmp_Clr_CountEntries t SET RNObject = coalesce(
        (SELECT o.RecNo FROM Tbl_Clr_DefineObject o WHERE o.Company = v_company AND o.CodeObject = t.CodeObject),
        (SELECT b.RNObject FROM Tbl_Clr_ObjectBarCode b WHERE b.Company = v_company AND b.BarCode = t.BarCode
          ORDER BY b.Priority LIMIT 1),
        (SELECT o.RecNo FROM Tbl_Clr_DefineObject o WHERE o.Company = v_company AND o.TechnicalSpecs = t.TechnicalSpecs
          ORDER BY o.RecNo LIMIT 1));
    UPDATE pg_temp.Tmp_Clr_CountEntries t SET Refusal = 'کالا یافت نشد.' WHERE t.RNObject IS NULL;
    UPDATE pg_temp.Tmp_Clr_CountEntries t SET Refusal = 'مقدار کالا نامعتبر است.'
     WHERE t.Refusal IS NULL AND ((t.PriText IS NOT NULL AND t.PriText !~ '^[0-9]+(\.[0-9]+)?$')
                                  OR (t.ForText IS NOT NULL AND t.ForText !~ '^[0-9]+(\.[0-9]+)?$')
                                  OR (t.PriText IS NULL AND t.ForText IS NULL));
    UPDATE pg_temp.Tmp_Clr_CountEntries t SET Refusal = 'رکورد بارکدخوان قبلا دریافت شده است.'
     WHERE t.Refusal IS NULL AND t.ID IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_PBarcode s WHERE s.Company = v_company AND s.ID = t.ID AND s.Flag = 0);
    UPDATE pg_temp.Tmp_Clr_CountEntries t SET DRecNo = r.DRecNo
      FROM Clr.Fun_TagCountRows(v_company, p_header, p_count) r
      JOIN Tbl_Clr_DetailSupplyTag d ON d.Company = v_company AND d.DRecNo = r.DRecNo
     WHERE t.Refusal IS NULL AND d.RNObject = t.RNObject AND coalesce(d.SerialObject, '') = '';
    UPDATE pg_temp.Tmp_Clr_CountEntries t SET Refusal = 'کالا در لیست این شمارش نمی باشد.'
     WHERE t.Refusal IS NULL AND t.DRecNo IS NULL;

    -- One row per tag row: the lines' quantities together, added to what the count holds or in its place.
    SELECT jsonb_agg(jsonb_build_object('DRecNo', s.DRecNo, 'PriValue', s.Pri, 'ForValue', s.Sec,
                                        'SerialObject', d.SerialObject))
      INTO v_rows
      FROM (SELECT t.DRecNo, sum(coalesce(t.PriText::numeric, 0)) AS Pri, sum(coalesce(t.ForText::numeric, 0)) AS Sec
              FROM pg_temp.Tmp_Clr_CountEntries t WHERE t.Refusal IS NULL GROUP BY t.DRecNo) s0
     CROSS JOIN LATERAL (SELECT s0.DRecNo,
                (s0.Pri + CASE WHEN p_add THEN coalesce(CASE p_count WHEN 1 THEN x.PriValue1 WHEN 2 THEN x.PriValue2
                                                                     ELSE x.PriValue3 END, 0) ELSE 0 END)::text AS Pri,
                (s0.Sec + CASE WHEN p_add THEN coalesce(CASE p_count WHEN 1 THEN x.ForValue1 WHEN 2 THEN x.ForValue2
                                                                     ELSE x.ForValue3 END, 0) ELSE 0 END)::text AS Sec
                FROM Tbl_Clr_DetailSupplyTag x WHERE x.Company = v_company AND x.DRecNo = s0.DRecNo) s
      JOIN Tbl_Clr_DetailSupplyTag d ON d.Company = v_company AND d.DRecNo = s.DRecNo;
    IF v_rows IS NOT NULL THEN
        PERFORM Clr.SP_SaveDetailSupplyTag(p_header, p_count, v_rows, false, p_company);
        UPDATE Tbl_Clr_PBarcode s SET Flag = 1
          FROM pg_temp.Tmp_Clr_CountEntries t
         WHERE s.Company = v_company AND s.ID = t.ID AND t.Refusal IS NULL;
    END IF;
    RETURN QUERY SELECT t.Line, t.Refusal FROM pg_temp.Tmp_Clr_CountEntries t WHERE t.Refusal IS NOT NULL
                  ORDER BY t.Line;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveCountEntries(integer, integer, jsonb, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveCountEntries(integer, integer, jsonb, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveCountEntries IS
    'Saves counted quantities entered from a workbook, the scanners or typed lines, and returns the refused lines. Called by the count sheet.';
