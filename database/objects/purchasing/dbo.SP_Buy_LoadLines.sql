-- The rows of a service purchase document as its save and row check read them: pg_temp.Tmp_Clr_Lines as
-- the warehouse's documents have them (Clr.SP_LoadLines, every row a service: quantities in both units the
-- quantity itself), and pg_temp.Tmp_Buy_ServiceLines with each row's invoice rate (RateActual), amount
-- (TotRepair) and tax percentage (RateRepair) by its position; a figure that is not a number (thousands
-- separators allowed) is kept as null with Bad set. p_lines: the buffer's columns by name, any letter case.
CREATE OR REPLACE FUNCTION dbo.SP_Buy_LoadLines(p_company integer, p_lines jsonb)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_number constant text := '^(-?([0-9]+(\.[0-9]*)?|\.[0-9]+))?$';
    v_lines jsonb;
BEGIN
    SELECT coalesce(jsonb_agg(coalesce((SELECT jsonb_object_agg(lower(k.key), k.value)
                                          FROM jsonb_each(CASE jsonb_typeof(x.v) WHEN 'object' THEN x.v ELSE '{}' END) k),
                                       '{}') || '{"kindofservice": 2}' ORDER BY x.n), '[]')
      INTO v_lines
      FROM jsonb_array_elements(CASE jsonb_typeof(p_lines) WHEN 'array' THEN p_lines ELSE '[]' END)
           WITH ORDINALITY AS x(v, n);
    PERFORM Clr.SP_LoadLines(p_company, v_lines);
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_Lines');
    UPDATE pg_temp.Tmp_Clr_Lines l SET ForValue = l.PriValue;
    IF to_regclass('pg_temp.tmp_buy_servicelines') IS NULL THEN
        CREATE TEMP TABLE Tmp_Buy_ServiceLines (Line integer, Rate numeric, Amount numeric, Tax numeric,
                                                Bad boolean) ON COMMIT DELETE ROWS;
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Buy_ServiceLines');
    DELETE FROM pg_temp.Tmp_Buy_ServiceLines;
    INSERT INTO pg_temp.Tmp_Buy_ServiceLines
    SELECT x.n, CASE WHEN x.r ~ c_number THEN nullif(x.r, '')::numeric END,
           CASE WHEN x.a ~ c_number THEN nullif(x.a, '')::numeric END,
           CASE WHEN x.t ~ c_number THEN nullif(x.t, '')::numeric END,
           NOT (x.r ~ c_number AND x.a ~ c_number AND x.t ~ c_number)
      FROM (SELECT e.n, replace(btrim(coalesce(e.v ->> 'rateactual', '')), ',', '') AS r,
                   replace(btrim(coalesce(e.v ->> 'totrepair', '')), ',', '') AS a,
                   replace(btrim(coalesce(e.v ->> 'raterepair', '')), ',', '') AS t
              FROM jsonb_array_elements(v_lines) WITH ORDINALITY AS e(v, n)) x;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_LoadLines(integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Buy_LoadLines IS
    'Loads the rows of a service purchase document into the session''s scratch tables. Called by dbo.SP_Buy_SaveDocument and dbo.SP_Buy_ControlerSaveDocumentsRow.';
