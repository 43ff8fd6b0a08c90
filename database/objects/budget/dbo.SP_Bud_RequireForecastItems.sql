-- Refuses the session's production or purchase forecast list (p_forecast 'Pro', 'Buy': its temporary table
-- Tbl_Bud_TempProObject or Tbl_Bud_TempBuyObject) while a row lacks its unit or names no item of the
-- company. Runs with the caller's rights; called by the two saves before they write.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_RequireForecastItems(p_forecast text, p_company integer)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_bad boolean;
BEGIN
    IF p_forecast NOT IN ('Pro', 'Buy') THEN
        RAISE EXCEPTION 'forecast % unknown', p_forecast USING ERRCODE = 'invalid_parameter_value';
    END IF;
    EXECUTE format(
        'SELECT EXISTS (SELECT 1 FROM pg_temp.%I t'
        '                WHERE t.Company = $1 AND (coalesce(t.RNScruple, 0) = 0 OR NOT EXISTS ('
        '                      SELECT 1 FROM dbo.Tbl_Clr_DefineObject o WHERE o.Company = $1 AND o.RecNo = t.RNObject)))',
        lower('Tbl_Bud_Temp' || p_forecast || 'Object'))
        INTO v_bad USING p_company;
    IF v_bad THEN
        RAISE EXCEPTION '%', CASE p_forecast WHEN 'Pro' THEN 'لطفا محصول و واحدسنجش  را وارد کنيد.'
                                             ELSE 'لطفا کالا و واحدسنجش  را وارد کنيد.' END
            USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_RequireForecastItems(text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_RequireForecastItems(text, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_RequireForecastItems IS
    'Refuses a production or purchase forecast list without its items and units. Called by dbo.SP_Bud_SaveProObject and dbo.SP_Bud_SaveBuyObject.';
