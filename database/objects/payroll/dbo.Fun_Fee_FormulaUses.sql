-- Whether a formula token list holds the operand as one whole token (one line of the list).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FormulaUses(p_formula text, p_operand text)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(p_formula, '') <> '' AND EXISTS (
        SELECT 1 FROM regexp_split_to_table(p_formula, E'\r?\n') AS t(token) WHERE btrim(t.token) = p_operand)
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_FormulaUses IS
    'Whether a stored token list holds an operand as a whole token. Read by the salary items'' usage checks.';
