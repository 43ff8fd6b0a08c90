-- Counted quantities entered in bulk for count n of a tag (right 1293): from a workbook, the barcode
-- scanners' records or typed lines (p_rows, as Clr.Fun_CountEntryLines reads them). The lines of one tag row
-- are taken in their order, each added to what the row holds so far, or replacing it: a line marked Replace,
-- and the first line of a row in p_replace (the count sheet asks which, Clr.Fun_CountEntriesCounted). The
-- lines taken are saved together by the count's save, with its checks, and their scanner records marked as
-- taken, each record once however many sessions take it at the same time; every refused line is returned
-- with its position and reason.
-- Special values: a line naming them lands on the row of its item with their attribute text; in the first
-- count a variant without one takes the item's bare row or becomes a row of the item's tag
-- (Clr.Fun_CountEntryLines). The row's stored set (TagSystem 4, one a row) keeps the values it had and takes
-- the distinct values of the lines it took, as the row specials window stores the sets typed for it. The
-- values go straight from the lines to the row, in this transaction: nothing is staged for them between the
-- workbook's reading and the save, and an automatically numbered special left empty stays empty (a count
-- takes no new number).
-- Lines that add go on top of what the rows hold under the tag's lock, so two sessions' entries are both
-- kept; rows replaced (p_replace), which the user chose on what the sheet showed, are held to the tag's
-- version as the sheet read it (p_version, clr.supplytag: SQLSTATE TV001 for a tag changed since).
DROP FUNCTION IF EXISTS Clr.SP_SaveCountEntries(integer, integer, jsonb, boolean, integer);
DROP FUNCTION IF EXISTS Clr.SP_SaveCountEntries(integer, integer, jsonb, integer[], integer);
DROP FUNCTION IF EXISTS Clr.SP_SaveCountEntries(integer, integer, jsonb, integer[], integer, bigint);
CREATE FUNCTION Clr.SP_SaveCountEntries(p_header integer, p_count integer, p_rows jsonb,
                                        p_replace integer[] DEFAULT '{}', p_company integer DEFAULT NULL,
                                        p_version bigint DEFAULT NULL)
RETURNS TABLE (Line integer, Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_rows jsonb;
    v_row record;
    v_set integer;
BEGIN
    PERFORM Clr.SP_RequireRight(1293);
    PERFORM Clr.Fun_LockedTag(v_company, p_header);
    IF cardinality(p_replace) > 0 THEN
        PERFORM Main.SP_CheckRecordVersion('clr.supplytag', v_company, ARRAY[p_header::text], p_version);
    END IF;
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
        PriText text, ForText text, Refusal text, Replaced boolean, SerialObject text, Specials jsonb, Tag integer)
        ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_CountEntries');
    TRUNCATE pg_temp.Tmp_Clr_CountEntries;
    INSERT INTO pg_temp.Tmp_Clr_CountEntries
    SELECT * FROM Clr.Fun_CountEntryLines(v_company, p_header, p_count, p_rows);
    -- Variants without a row first become rows of their item's tag, with no count yet. Each save goes with the
    -- tag's version as this entry reads it under the tag's lock.
    SELECT jsonb_agg(DISTINCT jsonb_build_object('DRecNo', 0, 'Tag', t.Tag, 'RNObject', t.RNObject,
                                                 'SerialObject', t.SerialObject))
      INTO v_rows
      FROM pg_temp.Tmp_Clr_CountEntries t WHERE t.Refusal IS NULL AND t.DRecNo IS NULL;
    IF v_rows IS NOT NULL THEN
        PERFORM Clr.SP_SaveDetailSupplyTag(p_header, p_count, v_rows, true, p_company,
                                           Main.Fun_RecordVersion('clr.supplytag', v_company, ARRAY[p_header::text]));
        UPDATE pg_temp.Tmp_Clr_CountEntries t SET DRecNo = d.DRecNo
          FROM Tbl_Clr_DetailSupplyTag d
         WHERE t.Refusal IS NULL AND t.DRecNo IS NULL AND d.Company = v_company AND d.RefRecNo = p_header
           AND d.RNObject = t.RNObject AND coalesce(btrim(d.SerialObject), '') = t.SerialObject;
        v_rows := NULL;
    END IF;

    -- The first line of a row chosen for replacing replaces what the row holds.
    UPDATE pg_temp.Tmp_Clr_CountEntries t SET Replaced = true
     WHERE t.Refusal IS NULL AND t.DRecNo = ANY (coalesce(p_replace, '{}'))
       AND t.Line = (SELECT min(f.Line) FROM pg_temp.Tmp_Clr_CountEntries f
                      WHERE f.DRecNo = t.DRecNo AND f.Refusal IS NULL);
    -- One row per tag row: the lines from its last replacing one on, added to what the count holds when no
    -- line replaces it, and the text the lines give it (a bare row taken by a variant takes its text).
    SELECT jsonb_agg(jsonb_build_object('DRecNo', s.DRecNo, 'PriValue', s.Pri::text, 'ForValue', s.Sec::text,
                                        'SerialObject', g.SerialObject))
      INTO v_rows
      FROM (SELECT t.DRecNo, max(t.Line) FILTER (WHERE t.Replaced) AS FromLine, max(t.SerialObject) AS SerialObject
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
        PERFORM Clr.SP_SaveDetailSupplyTag(p_header, p_count, v_rows, false, p_company,
                                           Main.Fun_RecordVersion('clr.supplytag', v_company, ARRAY[p_header::text]));
        UPDATE Tbl_Clr_PBarcode s SET Flag = 1
          FROM pg_temp.Tmp_Clr_CountEntries t
         WHERE s.Company = v_company AND s.ID = t.ID AND t.Refusal IS NULL;
    END IF;
    -- The special values of the lines taken, onto their rows' stored sets.
    FOR v_row IN SELECT t.DRecNo, min(t.RNObject) AS RNObject FROM pg_temp.Tmp_Clr_CountEntries t
                  WHERE t.Refusal IS NULL AND t.Specials IS NOT NULL GROUP BY t.DRecNo ORDER BY t.DRecNo LOOP
        SELECT s.RecNo INTO v_set FROM Clr.Tbl_DetailDocumentSpecial s
         WHERE s.Company = v_company AND s.TagSystem = 4 AND s.RefDRecNoTag = v_row.DRecNo;
        IF NOT FOUND THEN
            v_set := Main.Fun_TakeKeysByBlock(v_company, 'Clr', 'Tbl_DetailDocumentSpecial', 1);
            INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, RefDRecNoTag, RNGroup, UserID, RNObject)
            VALUES (v_set, v_company, 4, v_row.DRecNo,
                    (SELECT g.RNGroup FROM Tbl_Clr_GroupObject g
                      WHERE g.Company = v_company AND g.RNObject = v_row.RNObject LIMIT 1),
                    nullif(v_actor.UserID, 0), v_row.RNObject);
        END IF;
        INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, SpecialID, SpecialValue)
        SELECT DISTINCT v_company, v_set, (x ->> 'RNSpecial')::integer, x ->> 'Value'
          FROM pg_temp.Tmp_Clr_CountEntries t CROSS JOIN LATERAL jsonb_array_elements(t.Specials) x
         WHERE t.Refusal IS NULL AND t.DRecNo = v_row.DRecNo
        ON CONFLICT DO NOTHING;
    END LOOP;
    RETURN QUERY SELECT t.Line, t.Refusal FROM pg_temp.Tmp_Clr_CountEntries t WHERE t.Refusal IS NOT NULL
                  ORDER BY t.Line;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveCountEntries(integer, integer, jsonb, integer[], integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveCountEntries(integer, integer, jsonb, integer[], integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveCountEntries IS
    'Saves counted quantities entered from a workbook, the scanners or typed lines, and returns the refused lines. Called by the count sheet.';
