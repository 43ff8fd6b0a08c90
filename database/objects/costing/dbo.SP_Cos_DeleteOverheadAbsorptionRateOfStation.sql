-- Takes a station's absorption rates of a period away: the standard delete (7429) the whole row, the
-- actual one (7431) only its three actual rates, so its standard figures stay.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_DeleteOverheadAbsorptionRateOfStation(p_company integer, p_period integer,
                                                                            p_station integer, p_actual boolean)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, CASE WHEN p_actual THEN 7431 ELSE 7429 END);
    IF coalesce(p_actual, false) THEN
        UPDATE dbo.Tbl_Cos_OverheadAbsorptionRateOfStation a
           SET ActualOverheadAbsorptionRate = NULL, ActualOverheadAbsorptionFixRate = NULL,
               ActualOverheadAbsorptionVariableRate = NULL
         WHERE a.Company = p_company AND a.RNPeriod = p_period AND a.RNStation = p_station;
    ELSE
        DELETE FROM dbo.Tbl_Cos_OverheadAbsorptionRateOfStation a
         WHERE a.Company = p_company AND a.RNPeriod = p_period AND a.RNStation = p_station;
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_DeleteOverheadAbsorptionRateOfStation(integer, integer, integer, boolean)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_DeleteOverheadAbsorptionRateOfStation(integer, integer, integer, boolean)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_DeleteOverheadAbsorptionRateOfStation IS
    'Deletes a station''s absorption rates of a period, or only their actual figures (rights 7429, 7431). Called by TForm_Cos_OverheadAbsorptionRateOfProductionUnit.';
