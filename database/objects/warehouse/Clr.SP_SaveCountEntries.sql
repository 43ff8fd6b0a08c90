-- Counted quantities entered in bulk for count n of a tag (right 1293): from a workbook, the barcode
-- scanners' records or typed lines (p_rows, as Clr.Fun_CountEntryLines reads them). The lines of one tag row
-- are taken in their order, each added to what the row holds so far, or replacing it: a line marked Replace,
-- and the first line of a row in p_replace (the count sheet asks which, Clr.Fun_CountEntriesCounted). The
-- lines taken are saved together by the count's save, with its checks, and their scanner records marked as
-- taken, each record once however many sessions take it at the same time; every refused line is returned
-- with its position and reason.
DROP FUNCTION IF EXISTS Clr.SP_SaveCountEntries(integer, integer, jsonb, boolean, integer);
DROP FUNCTION IF EXISTS Clr.SP_SaveCountEntries(integer, integer, jsonb, integer[], integer);
CREATE FUNCTION Clr.SP_SaveCountEntries(p_header integer, p_count integer, p_rows jsonb,
                                        p_replace integer[] DEFAULT '{}', p_company integer DEFAULT NULL)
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
    -- The scanner records named are locked first: a session taking them at the same time waits and then
    -- finds them taken.
    PERFORM 1 FROM Tbl_Clr_PBarcode s
      WHERE s.Company = v_company
        AND s.ID IN (SELECT (x.v ->> k.k)::integer FROM jsonb_array_elements(coalesce(p_rows, '[]')) x(v)
                      CROSS JOIN LATERAL jsonb_object_keys(CASE jsonb_typeof(x.v) WHEN 'object' THEN x.v
                                                                ELSE '{}' END) k(k)
                      WHERE lower(k.k) = 'id' AND (x.v ->> k.k) ~ '^[0-9]+$')
      ORDER BY s.ID FOR UPDATE;
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_CountEntries (Line integer, RNObject integer, DRecNo integer, ID integer,
        PriText text, ForText text, Refusal text, Replaced boolean) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_CountEntries');
    TRUNCATE pg_temp.Tmp_Clr_CountEntries;
    INSERT INTO pg_temp.Tmp_Clr_CountEntries
    SELECT * FROM Clr.Fun_CountEntryLines(v_company, p_header, p_count, p_rows);

    -- The first line of a row chosen for replacing replaces what the row holds.
    UPDATE pg_temp.Tmp_Clr_CountEntries t SET Replaced = true
     WHERE t.Refusal IS NULL AND t.DRecNo = ANY (coalesce(p_replace, '{}'))
       AND t.Line = (SELECT min(f.Line) FROM pg_temp.Tmp_Clr_CountEntries f
                      WHERE f.DRecNo = t.DRecNo AND f.Refusal IS NULL);
    -- One row per tag row: the lines from its last replacing one on, added to what the count holds when no
    -- line replaces it.
    SELECT jsonb_agg(jsonb_build_object('DRecNo', s.DRecNo, 'PriValue', s.Pri::text, 'ForValue', s.Sec::text,
                                        'SerialObject', x.SerialObject))
      INTO v_rows
      FROM (SELECT t.DRecNo, max(t.Line) FILTER (WHERE t.Replaced) AS FromLine
              FROM pg_temp.Tmp_Clr_CountEntries t WHERE t.Refusal IS NULL GROUP BY t.DRecNo) g
      JOIN Tbl_Clr_DetailSupplyTag x ON x.Company = v_company AND x.DRecNo = g.DRecNo
     CROSS JOIN LATERAL (
            SELECT g.DRecNo,
                   sum(coalesce(t.PriText::numeric, 0))
                       + CASE WHEN g.FromLine IS NULL THEN coalesce(CASE p_count WHEN 1 THEN x.PriValue1
                              WHEN 2 THEN x.PriValue2 ELSE x.PriValue3 END, 0) ELSE 0 END AS Pri,
                   sum(coalesce(t.ForText::numeric, 0))
                       + CASE WHEN g.FromLine IS NULL THEN coalesce(CASE p_count WHEN 1 THEN x.ForValue1
                              WHEN 2 THEN x.ForValue2 ELSE x.ForValue3 END, 0) ELSE 0 END AS Sec
              FROM pg_temp.Tmp_Clr_CountEntries t
             WHERE t.DRecNo = g.DRecNo AND t.Refusal IS NULL AND t.Line >= coalesce(g.FromLine, 0)) s;
    IF v_rows IS NOT NULL THEN
        PERFORM Clr.SP_SaveDetailSupplyTag(p_header, p_count, v_rows, false, p_company);
        UPDATE Tbl_Clr_PBarcode s SET Flag = 1
          FROM pg_temp.Tmp_Clr_CountEntries t
         WHERE s.Company = v_company AND s.ID = t.ID AND t.Refusal IS NULL;
    END IF;
    RETURN QUERY SELECT t.Line, t.Refusal FROM pg_temp.Tmp_Clr_CountEntries t WHERE t.Refusal IS NOT NULL
                  ORDER BY t.Line;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveCountEntries(integer, integer, jsonb, integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveCountEntries(integer, integer, jsonb, integer[], integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveCountEntries IS
    'Saves counted quantities entered from a workbook, the scanners or typed lines, and returns the refused lines. Called by the count sheet.';
