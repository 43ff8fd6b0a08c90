-- Holds the weighed rows a document's rows take (RefWeight), inside the document's save: each weighing row
-- is locked first, in key order, then it must be of the row's item and taken by no row of another document
-- nor by two rows of this one, so of two users taking one weighing at once the second is refused.
-- p_takes: [{Line, RefWeight, RNObject}]. Refusals raise SQLSTATE TL001 with the row's position as DETAIL.
CREATE OR REPLACE FUNCTION Clr.SP_CheckWeightTakes(p_company integer, p_recno integer, p_takes jsonb)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_bad record;
BEGIN
    IF p_takes IS NULL OR jsonb_array_length(p_takes) = 0 THEN
        RETURN;
    END IF;
    PERFORM 1 FROM Clr.Tbl_DetailWeight w
     WHERE w.Company = p_company
       AND w.DRecNo IN (SELECT (e ->> 'RefWeight')::integer FROM jsonb_array_elements(p_takes) e)
     ORDER BY w.DRecNo FOR UPDATE OF w;
    SELECT t.Line,
           CASE WHEN w.DRecNo IS NULL OR w.RNObject IS DISTINCT FROM t.RNObject THEN 'ردیف توزین یافت نشد.'
                ELSE 'این توزین در سند دیگری استفاده شده است.' END AS Message
      INTO v_bad
      FROM (SELECT (e ->> 'Line')::integer AS Line, (e ->> 'RefWeight')::integer AS RefWeight,
                   (e ->> 'RNObject')::integer AS RNObject,
                   count(*) OVER (PARTITION BY e ->> 'RefWeight') AS Times
              FROM jsonb_array_elements(p_takes) e) t
      LEFT JOIN Clr.Tbl_DetailWeight w ON w.Company = p_company AND w.DRecNo = t.RefWeight
     WHERE w.DRecNo IS NULL OR w.RNObject IS DISTINCT FROM t.RNObject OR t.Times > 1
        OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                    WHERE d.Company = p_company AND d.RefWeight = t.RefWeight AND d.RefRecNo <> coalesce(p_recno, 0))
     ORDER BY t.Line LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', DETAIL = v_bad.Line::text, HINT = '119', MESSAGE = v_bad.Message;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CheckWeightTakes(integer, integer, jsonb) FROM PUBLIC;
COMMENT ON FUNCTION Clr.SP_CheckWeightTakes IS
    'Refuses a save whose rows take a weighing row of another item or one another document took, under the weighing rows'' locks. Called by dbo.SP_Clr_SaveDocument.';
