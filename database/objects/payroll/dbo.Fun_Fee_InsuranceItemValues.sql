-- The values of a kind's insurance-file items of one contribution kind, per person with a main payslip of
-- the month under the kind: each item's checked tokens (dbo.Fun_Fee_InsuranceTokens) compiled into an
-- expression over the payslip's item amounts, read left to right as payroll formulas are, "/" by 0 giving
-- 0. Operands become columns only through format('%I'), their item names values through %L; nothing of
-- a window or a stored expression is pasted into the statement. Read with the caller's rights.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_InsuranceItemValues(p_company integer, p_kind integer, p_item_type integer,
                                                          p_year integer, p_month integer)
RETURNS TABLE (PersonelCode varchar, CodeItem integer, Priority integer, cTitle varchar, Value numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_item record;
    v_tokens text[];
    v_names text[];
    v_expr text;
    v_operand text;
    v_op text;
    v_i integer;
    v_columns text;
    v_joins text[];
BEGIN
    FOR v_item IN
        SELECT i.CodeItem, i.Priority, c.cTitle, i.FormulList
          FROM Tbl_Fee_ItemsInsurance i LEFT JOIN Main.Tbl_Codings c ON c.ID = i.CodeItem AND c.Company = i.Company
         WHERE i.Company = p_company AND i.CodeInsurance = p_kind AND i.ItemType = p_item_type
         ORDER BY i.Priority
    LOOP
        v_tokens := dbo.Fun_Fee_InsuranceTokens(p_company, v_item.FormulList);
        IF cardinality(v_tokens) = 0 THEN
            v_tokens := ARRAY['0'];
        END IF;
        v_names := ARRAY(SELECT DISTINCT substr(t, 2) FROM unnest(v_tokens) t WHERE t LIKE '@%' ORDER BY 1);
        v_expr := NULL;
        FOR v_i IN 1 .. cardinality(v_tokens) BY 2 LOOP
            v_operand := CASE WHEN v_tokens[v_i] LIKE '@%' THEN format('coalesce(v.%I, 0)', lower(substr(v_tokens[v_i], 2)))
                              ELSE format('%L::numeric', v_tokens[v_i]) END;
            v_op := v_tokens[v_i - 1];
            v_expr := CASE WHEN v_expr IS NULL THEN v_operand
                           WHEN v_op = '/' THEN format('coalesce(%s / nullif(%s, 0), 0)', v_expr, v_operand)
                           ELSE format('(%s %s %s)', v_expr, v_op, v_operand) END;
        END LOOP;
        SELECT string_agg(format(', sum(i.Amount) FILTER (WHERE i.ItemName = %L) AS %I', n, lower(n)), '' ORDER BY n)
          INTO v_columns FROM unnest(v_names) n;
        -- Joined by hashing: on a company the statistics have not seen, each read is reckoned one row, and
        -- nested loops matched on the company alone read all its items for every payslip (40 s for a month
        -- of 5,000). The switches hold for this statement only, which writes nothing. The items are bounded
        -- by the payslips' own month too, so the month index reads them.
        v_joins := Main.Fun_HashJoinsOnly();
        RETURN QUERY EXECUTE format(
            'SELECT v.PersonelCode, $4, $5, $6, %s FROM ('
            '  SELECT f.PersonelCode %s FROM Tbl_Fee_MonthFee f'
            '  LEFT JOIN Tbl_Fee_MonthFeeItems i ON i.Company = f.Company AND i.PersonelCode = f.PersonelCode'
            '   AND i.Year = f.Year AND i.Month = f.Month AND i.OrderCode = f.OrderCode'
            '   AND i.Company = $1 AND i.Year = $2 AND i.Month = $3 AND i.OrderCode = 0'
            '  WHERE f.Company = $1 AND f.CodeInsurance = $7 AND f.Year = $2 AND f.Month = $3 AND f.OrderCode = 0'
            '  GROUP BY f.PersonelCode) v ORDER BY v.PersonelCode',
            v_expr, coalesce(v_columns, ''))
            USING p_company, p_year, p_month, v_item.CodeItem, v_item.Priority, v_item.cTitle, p_kind;
        PERFORM Main.SP_RestoreJoins(v_joins);
    END LOOP;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_InsuranceItemValues(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_InsuranceItemValues IS
    'Per person of a month''s main payslips under a kind, the values of the kind''s insurance-file items of a contribution kind, compiled from their checked tokens. Read by the monthly insurance list''s print of other insurers.';
