-- Counted quantities entered in bulk for count n of a tag (right 1293): from a workbook, the barcode
-- scanners' records or typed lines (p_rows, as Clr.Fun_CountEntryLines reads them). The lines of one tag row
-- are summed and added to what the count holds, or replace it for the rows in p_replace (the count sheet
-- asks which, Clr.Fun_CountEntriesCounted). The lines taken are saved together by the count's save, with its
-- checks, and their scanner records marked as taken; every refused line is returned with its position and
-- reason.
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
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_CountEntries (Line integer, RNObject integer, DRecNo integer, ID integer,
        PriText text, ForText text, Refusal text) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_CountEntries');
    TRUNCATE pg_temp.Tmp_Clr_CountEntries;
    INSERT INTO pg_temp.Tmp_Clr_CountEntries
    SELECT * FROM Clr.Fun_CountEntryLines(v_company, p_header, p_count, p_rows);

    -- One row per tag row: the lines' quantities together, added to what the count holds or in its place.
    SELECT jsonb_agg(jsonb_build_object('DRecNo', s.DRecNo, 'PriValue', s.Pri, 'ForValue', s.Sec,
                                        'SerialObject', d.SerialObject))
      INTO v_rows
      FROM (SELECT t.DRecNo, sum(coalesce(t.PriText::numeric, 0)) AS Pri, sum(coalesce(t.ForText::numeric, 0)) AS Sec
              FROM pg_temp.Tmp_Clr_CountEntries t WHERE t.Refusal IS NULL GROUP BY t.DRecNo) s0
     CROSS JOIN LATERAL (SELECT s0.DRecNo, s0.DRecNo = ANY (coalesce(p_replace, '{}')) AS Replaced) k
     CROSS JOIN LATERAL (SELECT s0.DRecNo,
                (s0.Pri + CASE WHEN NOT k.Replaced THEN coalesce(CASE p_count WHEN 1 THEN x.PriValue1 WHEN 2 THEN x.PriValue2
                                                                     ELSE x.PriValue3 END, 0) ELSE 0 END)::text AS Pri,
                (s0.Sec + CASE WHEN NOT k.Replaced THEN coalesce(CASE p_count WHEN 1 THEN x.ForValue1 WHEN 2 THEN x.ForValue2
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
REVOKE ALL ON FUNCTION Clr.SP_SaveCountEntries(integer, integer, jsonb, integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveCountEntries(integer, integer, jsonb, integer[], integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveCountEntries IS
    'Saves counted quantities entered from a workbook, the scanners or typed lines, and returns the refused lines. Called by the count sheet.';
