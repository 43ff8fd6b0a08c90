-- A row's columns laid over one another in the order given, a later value taking a column's place: a row
-- version of the history from a newer version and the before-images since. Null inputs change nothing.
CREATE OR REPLACE AGGREGATE Main.Agg_HistoryOverlay(jsonb) (SFUNC = pg_catalog.jsonb_concat, STYPE = jsonb);

COMMENT ON AGGREGATE Main.Agg_HistoryOverlay(jsonb) IS
    'Lays jsonb rows over one another, a later value taking a column''s place. Used by Main.Fun_HistoryVersions.';
