-- The cells of a workbook row the loan fund's imports read (an object of texts by column letter) from A to
-- the given last column, each trimmed, an empty cell as an empty text.
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_SheetCells(p_row jsonb, p_last text)
RETURNS jsonb LANGUAGE sql IMMUTABLE AS $$
    SELECT jsonb_object_agg(chr(k), btrim(coalesce(p_row ->> chr(k), '')))
      FROM generate_series(ascii('A'), ascii(p_last)) k
$$;

COMMENT ON FUNCTION dbo.Fun_Loan_SheetCells IS
    'A workbook row''s cells as trimmed texts by column letter. Called by the loan fund''s imports.';
