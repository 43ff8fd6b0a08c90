-- Takes an item out of a standard period of the session's company (p_family as Clr.Fun_CostRateFamily, under
-- its right): its rows there whose rates are zero go, a row with a rate stays. True when a row went.
CREATE OR REPLACE FUNCTION Clr.SP_RemoveCostRateItem(p_family integer, p_period integer, p_object integer,
                                                     p_company integer DEFAULT NULL)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    f record := Clr.Fun_CostRateFamily(p_family);
    v_count integer;
BEGIN
    PERFORM Clr.SP_RequireRight(f.RightNo);
    EXECUTE format('DELETE FROM %I WHERE Company = $1 AND RNPeriod = $2 AND RNObject = $3 AND %I = 0 AND %I = 0',
                   f.TableName, f.PriName, f.ForName)
      USING v_actor.Company, p_period, p_object;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count > 0;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_RemoveCostRateItem(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_RemoveCostRateItem(integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_RemoveCostRateItem IS
    'Removes an item''s zero actual or real rates from a period. Called by TForm_Clr_ActualRate and TForm_Clr_RealRate.';
