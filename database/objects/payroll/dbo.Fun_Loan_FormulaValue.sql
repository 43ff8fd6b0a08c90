-- A loan contract's formula (its stored text, over the seven names the contract's designer offers) worked
-- out for the given values by the program's own evaluator inside the server (Calc.Fun_Formula, the text
-- grammar: ordinary precedence and parentheses, as the contract's window reads it): whole rials, halves
-- away from zero; NULL when the formula cannot be worked out (it does not read, names another operand, a
-- division by zero, a value too large). The formula is never run as SQL.
--   p_values  {name: number} for ConfirmedAmount, SumDebrisAmount, PayProfitAmount, PayAmount,
--             Payment_MonthNumber, DelayDays, ProfitRate (a missing one counts 0)
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_FormulaValue(p_formula text, p_values jsonb)
RETURNS numeric LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT (Calc.Fun_Formula(jsonb_build_object(
                'formula', p_formula, 'reading', 'text', 'decimals', 0,
                'values', jsonb_build_object('ConfirmedAmount', 0, 'SumDebrisAmount', 0, 'PayProfitAmount', 0,
                                             'PayAmount', 0, 'Payment_MonthNumber', 0, 'DelayDays', 0,
                                             'ProfitRate', 0)
                          || coalesce(p_values, '{}'::jsonb))) ->> 'value')::numeric
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Loan_FormulaValue(text, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Loan_FormulaValue IS
    'A loan contract''s formula worked out by the program''s evaluator in the server, in whole rials. Called by dbo.SP_Loan_RequestLoan_CalculateAndSave.';
