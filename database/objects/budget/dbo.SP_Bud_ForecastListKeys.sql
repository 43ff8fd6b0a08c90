-- After a forecast's save changed the rows its list names by key (p_changed of them), refuses the list when
-- a keyed row was none of the selection's; then the new rows of a production or purchase list take their
-- keys, so that their typed totals find their days. p_forecast 'Sal', 'Pro' or 'Buy' (the temporary table
-- Tbl_Bud_Temp<p_forecast>Object). Runs with the caller's rights; called by the three saves.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_ForecastListKeys(p_forecast text, p_company integer, p_changed integer)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_temp text := lower('Tbl_Bud_Temp' || p_forecast || 'Object');
    v_keyed bigint;
BEGIN
    IF p_forecast NOT IN ('Sal', 'Pro', 'Buy') THEN
        RAISE EXCEPTION 'forecast % unknown', p_forecast USING ERRCODE = 'invalid_parameter_value';
    END IF;
    EXECUTE format('SELECT count(*) FROM pg_temp.%I t WHERE t.Company = $1 AND coalesce(t.RecNo, 0) <> 0', v_temp)
        INTO v_keyed USING p_company;
    IF p_changed <> v_keyed THEN
        RAISE EXCEPTION '%', CASE p_forecast WHEN 'Sal' THEN 'ردیف پیش بینی فروش یافت نشد'
                                             WHEN 'Pro' THEN 'ردیف پیش بینی تولید یافت نشد'
                                             ELSE 'ردیف پیش بینی خرید یافت نشد' END
            USING ERRCODE = 'no_data_found';
    END IF;
    IF p_forecast <> 'Sal' THEN
        EXECUTE format('UPDATE pg_temp.%I t SET RecNo = nextval(pg_get_serial_sequence(%L, ''recno''))'
                       ' WHERE t.Company = $1 AND coalesce(t.RecNo, 0) = 0',
                       v_temp, 'dbo.' || lower('Tbl_Bud_' || p_forecast || 'Object'))
            USING p_company;
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_ForecastListKeys(text, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_ForecastListKeys(text, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_ForecastListKeys IS
    'Refuses a forecast list naming rows of another selection and keys its new rows. Called by dbo.SP_Bud_SaveSalObject, dbo.SP_Bud_SaveProObject and dbo.SP_Bud_SaveBuyObject.';
