-- Sets the main-unit and second-unit rates of one cost-rate row of the session's company (p_family as
-- Clr.Fun_CostRateFamily, under its right); refused for a negative rate or rates the stock card already uses.
CREATE OR REPLACE FUNCTION Clr.SP_SaveCostRate(p_family integer, p_key integer, p_pri text, p_for text,
                                               p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    f record := Clr.Fun_CostRateFamily(p_family);
    v_pri numeric := Clr.Fun_RateNumber(p_pri);
    v_for numeric := Clr.Fun_RateNumber(p_for);
    v_period integer;
    v_object integer;
BEGIN
    PERFORM Clr.SP_RequireRight(f.RightNo);
    IF v_pri IS NULL OR v_for IS NULL OR v_pri < 0 OR v_for < 0 THEN
        RAISE EXCEPTION 'نرخ نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    EXECUTE format('SELECT RNPeriod, RNObject FROM %I WHERE Company = $1 AND %I = $2 FOR UPDATE',
                   f.TableName, f.KeyName)
       INTO v_period, v_object USING v_actor.Company, p_key;
    IF v_period IS NULL THEN
        RAISE EXCEPTION 'نرخ پیدا نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF Clr.Fun_StandardRateLocked(v_actor.Company, v_period, v_object, 2) THEN
        RAISE EXCEPTION 'نرخ در کاردکس کالا استفاده شده است و قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    EXECUTE format('UPDATE %I SET %I = round($3, 3), %I = round($4, 3) WHERE Company = $1 AND %I = $2',
                   f.TableName, f.PriName, f.ForName, f.KeyName)
      USING v_actor.Company, p_key, v_pri, v_for;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveCostRate(integer, integer, text, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveCostRate(integer, integer, text, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SaveCostRate IS
    'Sets the rates of an actual or real rate row unless the stock card uses them. Called by TForm_Clr_ActualRate and TForm_Clr_RealRate.';
