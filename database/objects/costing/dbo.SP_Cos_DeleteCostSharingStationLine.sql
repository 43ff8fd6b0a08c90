-- Takes a receiving line out of a station allocation's run (p_actual 0 standard, 1 actual) and spreads the
-- run again over the lines left, with the run's own driver, kinds and accounts, so the shares still add
-- up to each account's cost; p_line NULL brings every line taken out back. Rights and refusals are the
-- run's save's (dbo.SP_Cos_SaveCostSharingStation); a posted allocation is not changed.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_DeleteCostSharingStationLine(p_company integer, p_id integer, p_line integer,
                                                                   p_actual smallint)
RETURNS TABLE (Id integer, SumCost numeric, Lines integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_head record;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, CASE WHEN p_actual = 1 THEN 7104 ELSE 7097 END);
    SELECT h.Id, h.RNPeriod, h.RNStation, h.RNPortion, h.TypeStation1, h.TypeStation2, h.TypeStation3 INTO v_head
      FROM dbo.Tbl_Cos_HeadSharingStations h WHERE h.Company = p_company AND h.Id = p_id FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'تسهیم یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF p_line IS NULL THEN
        DELETE FROM dbo.Tbl_Cos_SharingStationsLeftOut o
         WHERE o.Company = p_company AND o.RefId = p_id AND o.Actual = p_actual;
    ELSE
        IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DetailSharingStations d
                        WHERE d.Company = p_company AND d.RefId = p_id AND d.Id = p_line) THEN
            RAISE EXCEPTION 'ردیف تسهیم یافت نشد' USING ERRCODE = 'no_data_found';
        END IF;
        INSERT INTO dbo.Tbl_Cos_SharingStationsLeftOut (Company, RefId, Actual, RNStation, RNProject)
        SELECT p_company, p_id, p_actual, d.RNStation, coalesce(d.RNProject, 0)
          FROM dbo.Tbl_Cos_DetailSharingStations d
         WHERE d.Company = p_company AND d.RefId = p_id AND d.Id = p_line
        ON CONFLICT DO NOTHING;
    END IF;
    RETURN QUERY
    SELECT s.Id, s.SumCost, s.Lines
      FROM dbo.SP_Cos_SaveCostSharingStation(
               p_company, v_head.RNPeriod, v_head.RNStation, v_head.RNPortion,
               array_remove(ARRAY[CASE WHEN v_head.TypeStation1 = 1 THEN 0 END, CASE WHEN v_head.TypeStation2 = 1 THEN 1 END,
                                  CASE WHEN v_head.TypeStation3 = 1 THEN 2 END], NULL),
               (SELECT array_agg(t.RNMoein) FROM dbo.Tbl_Cos_DetailSharingStationsTypeMoeins t
                 WHERE t.Company = p_company AND t.RefId = p_id
                   AND CASE WHEN p_actual = 1 THEN t.ActualSumCost ELSE t.SumCost END IS NOT NULL),
               p_actual,
               -- the server's own re-spread of the allocation just changed here
               Main.Fun_RecordVersion('cos.stationsharing', p_company, ARRAY[p_id::text])) s;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_DeleteCostSharingStationLine(integer, integer, integer, smallint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_DeleteCostSharingStationLine(integer, integer, integer, smallint)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_DeleteCostSharingStationLine IS
    'Takes a line out of a station allocation''s run, or brings all back, and spreads the run again (rights 7097, 7104). Called by TForm_Cos_CostSharingStation.';
