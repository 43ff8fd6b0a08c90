-- The monthly payslip by the program's own calculation, over the object dbo.Fun_Fee_PayslipInputs returns
-- for the person, year, month and decree: the reply's head, items and texts are what dbo.SP_Fee_SavePayslip
-- stores, with the formulas' steps when asked; a payslip that cannot be reckoned replies {"error": text}
-- (database/extension/README.md). Pure: no table is read.
SET LOCAL client_min_messages = warning; -- the schema made by the step's first file
CREATE SCHEMA IF NOT EXISTS Calc;
CREATE OR REPLACE FUNCTION Calc.Fun_Fee_Payslip(p_inputs jsonb, p_person text, p_year integer, p_month integer,
                                                p_fiat integer, p_steps boolean DEFAULT false) RETURNS jsonb
    LANGUAGE C IMMUTABLE STRICT PARALLEL SAFE
    AS 'tarvanel_calc_pg', 'tarvanel_calc_payslip';
COMMENT ON FUNCTION Calc.Fun_Fee_Payslip(jsonb, text, integer, integer, integer, boolean) IS
    'The monthly payslip by the program''s calculation';
REVOKE ALL ON FUNCTION Calc.Fun_Fee_Payslip(jsonb, text, integer, integer, integer, boolean) FROM PUBLIC; -- Calc.Rights.sql grants it
