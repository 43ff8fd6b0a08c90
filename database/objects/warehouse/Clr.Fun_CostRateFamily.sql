-- The table, key, rate columns and right of a family of cost rates: 1 the actual finished-cost rates
-- (Tbl_Clr_ActualRate, right 1398), 2 the real rates of product receipts (Tbl_Clr_RealRate, right 1399).
CREATE OR REPLACE FUNCTION Clr.Fun_CostRateFamily(p_family integer, OUT TableName text, OUT KeyName text,
                                                  OUT PriName text, OUT ForName text, OUT RightNo integer)
LANGUAGE plpgsql IMMUTABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    CASE p_family
        WHEN 1 THEN
            TableName := 'tbl_clr_actualrate'; KeyName := 'id'; PriName := 'priactualrate';
            ForName := 'foractualrate'; RightNo := 1398;
        WHEN 2 THEN
            TableName := 'tbl_clr_realrate'; KeyName := 'recno'; PriName := 'prirealrate';
            ForName := 'forrealrate'; RightNo := 1399;
        ELSE
            RAISE EXCEPTION 'نوع نرخ نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END CASE;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CostRateFamily(integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_CostRateFamily IS
    'Names the table, key, rate columns and right of a cost-rate family. Called by the cost-rate saves and imports.';
