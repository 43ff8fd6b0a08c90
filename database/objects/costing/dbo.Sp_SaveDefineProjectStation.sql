-- Makes a station's activity rows of a period match the user's working lines (window 18): lines gone are
-- deleted (never a row whose costs were computed), new lines become rows, the others are changed; each
-- row's total time is its unit time times its quantity. A line without a unit or with no total time is
-- refused. Runs with the caller's rights (the table's: 402 new, 403 change, 404 delete). p_version: the
-- version of the station's activity rows ('cos.stationactivities') the window read with its lines; rows
-- changed since are refused (SQLSTATE TV001). Returns 1.
DROP FUNCTION IF EXISTS dbo.Sp_SaveDefineProjectStation(integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.Sp_SaveDefineProjectStation(p_company integer, p_user integer, p_station integer,
                                                           p_period integer, p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    v_user integer := dbo.Fun_Cos_WorkingUser(p_company, p_user);
BEGIN
    PERFORM dbo.Fun_Cos_RequireStationPeriod(p_company, p_station, p_period);
    PERFORM Main.SP_CheckRecordVersion('cos.stationactivities', p_company, ARRAY[p_station::text], p_version);
    CREATE TEMP TABLE Tmp_Cos_Lines ON COMMIT DROP AS
    SELECT t.* FROM dbo.Tbl_Cos_TempOperation t
     WHERE t.Company = p_company AND t.UserID = v_user AND t.WindowTag = 18 AND t.RNProduct IS NOT NULL;
    IF EXISTS (SELECT 1 FROM Tmp_Cos_Lines l WHERE coalesce(l.RNPortion, 0) = 0) THEN
        RAISE EXCEPTION 'واحد سنجش نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tmp_Cos_Lines l
                WHERE coalesce(l.PeopleAverageCost, 0) * coalesce(l.PreductionPro, 0) = 0) THEN
        RAISE EXCEPTION 'مجموع زمان نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM dbo.Tbl_Cos_ProjectStation s
     WHERE s.Company = p_company AND s.RNPeriod = p_period AND s.RNStation = p_station
       AND s.StandardCostOfProduction = 0 AND s.ActualCostOfProduction = 0
       AND s.RecNo NOT IN (SELECT coalesce(l.RecNo, 0) FROM Tmp_Cos_Lines l);
    UPDATE dbo.Tbl_Cos_ProjectStation s
       SET RNProject = l.RNProduct, Row = l.Row, RNScruple = l.RNPortion,
           StandardTimeOfProduction = coalesce(l.PeopleAverageCost, 0), Production = coalesce(l.PreductionPro, 0),
           TotalStandardTimeOfProduction = coalesce(l.PeopleAverageCost, 0) * coalesce(l.PreductionPro, 0)
      FROM Tmp_Cos_Lines l
     WHERE s.Company = p_company AND s.RecNo = l.RecNo AND s.RNPeriod = p_period AND s.RNStation = p_station;
    INSERT INTO dbo.Tbl_Cos_ProjectStation (Company, RNPeriod, RNStation, RNProject, Row, RNScruple,
                                            StandardTimeOfProduction, Production, TotalStandardTimeOfProduction)
    SELECT p_company, p_period, p_station, l.RNProduct, l.Row, l.RNPortion, coalesce(l.PeopleAverageCost, 0),
           coalesce(l.PreductionPro, 0), coalesce(l.PeopleAverageCost, 0) * coalesce(l.PreductionPro, 0)
      FROM Tmp_Cos_Lines l WHERE coalesce(l.RecNo, 0) = 0 ORDER BY l.Row, l.AutoNumber;
    DROP TABLE Tmp_Cos_Lines;
    RETURN 1;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Sp_SaveDefineProjectStation(integer, integer, integer, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Sp_SaveDefineProjectStation IS
    'Saves the working lines of a station''s activities. Called by TForm_Cos_ProjectInStation.';
