-- Copies a station's behaviour rows of a period onto another station and period, replacing what that one
-- had; the copy right (7402) is asked here, and the table's own delete and insert rights hold as well.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_CopyCostFactorsBehavior(p_company integer, p_from_period integer,
                                                            p_from_station integer, p_period integer,
                                                            p_station integer)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 7402);
    IF coalesce(p_from_period, 0) = 0 OR coalesce(p_from_station, 0) = 0 OR coalesce(p_period, 0) = 0
       OR coalesce(p_station, 0) = 0 THEN
        RAISE EXCEPTION 'اطلاعات ایستگاه مبدا یا مرکز انتخاب نشده' USING ERRCODE = 'check_violation';
    END IF;
    IF p_from_station = p_station THEN
        RAISE EXCEPTION 'ایستگاه و دوره انتخابی مبدا و مقصد با هم یکسان هستند' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineCostCenter c WHERE c.Company = p_company AND c.RecNo = p_station)
    THEN
        RAISE EXCEPTION 'station % is not found', p_station USING ERRCODE = 'no_data_found';
    END IF;
    DELETE FROM dbo.Tbl_Cos_CostFactorsBehavior b
     WHERE b.Company = p_company AND b.RNPeriod = p_period AND b.RNStation = p_station;
    INSERT INTO dbo.Tbl_Cos_CostFactorsBehavior (Company, RNPeriod, RNStation, RNGroupFormal, RNMoein, RNMoein1,
                                                 RNMoeinType, SharingBasisId, BehaviorIndex, Amount, FixPrecent,
                                                 ValiablePrecent)
    SELECT b.Company, p_period, p_station, b.RNGroupFormal, b.RNMoein, b.RNMoein1, b.RNMoeinType, b.SharingBasisId,
           b.BehaviorIndex, b.Amount, b.FixPrecent, b.ValiablePrecent
      FROM dbo.Tbl_Cos_CostFactorsBehavior b
     WHERE b.Company = p_company AND b.RNPeriod = p_from_period AND b.RNStation = p_from_station;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_CopyCostFactorsBehavior(integer, integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_CopyCostFactorsBehavior IS
    'Copies behaviour rows between stations (right 7402). Called by TForm_Cos_DefineMoeinCostcenterAction.';
