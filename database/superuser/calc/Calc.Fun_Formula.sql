-- A formula's value by the program's own evaluator: the request names the formula (text grammar, or a token
-- list with its reading), the operands' values and the decimals of the reply; the reply holds the value as
-- exact decimal text, or the error with its position (database/extension/README.md). Pure: no table is read.
SET LOCAL client_min_messages = warning; -- the schema made by the step's first file
CREATE SCHEMA IF NOT EXISTS Calc;
CREATE OR REPLACE FUNCTION Calc.Fun_Formula(p_request jsonb) RETURNS jsonb
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE
    AS 'tarvanel_calc_pg', 'tarvanel_calc_formula';
COMMENT ON FUNCTION Calc.Fun_Formula(jsonb) IS 'A formula''s value by the program''s evaluator';
REVOKE ALL ON FUNCTION Calc.Fun_Formula(jsonb) FROM PUBLIC; -- Calc.Rights.sql grants it
