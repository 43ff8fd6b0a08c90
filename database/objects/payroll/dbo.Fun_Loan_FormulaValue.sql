-- A loan contract's formula (its stored form, over the seven names the contract's designer offers) worked
-- out for the given values by the program's own evaluator, which the server runs through the formula
-- extension: whole rials, halves away from zero; NULL when the formula cannot be worked out (a division by
-- zero, a value too large). The formula is never run as SQL.
--   p_values  {name: number} for ConfirmedAmount, SumDebrisAmount, PayProfitAmount, PayAmount,
--             Payment_MonthNumber, DelayDays, ProfitRate (a missing one counts 0)
CREATE OR REPLACE FUNCTION dbo.Fun_Loan_FormulaValue(p_formula text, p_values jsonb)
RETURNS numeric LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_result jsonb;
BEGIN
    IF to_regprocedure('main.fun_formula_evaluate(jsonb)') IS NULL THEN
        RAISE EXCEPTION 'محاسبه فرمول در این سرور نصب نشده است.' USING ERRCODE = 'feature_not_supported';
    END IF;
    v_result := Main.Fun_Formula_Evaluate(jsonb_build_object('formula', p_formula, 'values', p_values,
                                                             'decimals', 0));
    RETURN round((v_result ->> 'value')::numeric, 0);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Loan_FormulaValue(text, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Loan_FormulaValue IS
    'A loan contract''s formula worked out by the program''s evaluator in the server, in whole rials. Called by dbo.SP_Loan_RequestLoan_CalculateAndSave.';
