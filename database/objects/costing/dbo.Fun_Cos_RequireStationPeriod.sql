-- Refuses a station's save that names no station or standard period of the company.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_RequireStationPeriod(p_company integer, p_station integer, p_period integer)
RETURNS void LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineCostCenter c WHERE c.Company = p_company AND c.RecNo = p_station)
       OR NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_StandardPeriod p WHERE p.Company = p_company AND p.RecNo = p_period)
    THEN
        RAISE EXCEPTION 'ابتدا بایستی ایستگاه ودوره استاندارد تعریف شود' USING ERRCODE = 'check_violation';
    END IF;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_RequireStationPeriod(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_RequireStationPeriod IS
    'Checks a station and standard period of the company. Called by the station saves of cost accounting.';
