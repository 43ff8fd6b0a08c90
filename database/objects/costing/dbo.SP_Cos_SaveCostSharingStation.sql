-- Allocates a giving station's costs of a standard period over the receiving stations and activities by
-- one costing driver, and keeps the run (p_actual 0 standard, 1 actual) in the station's one allocation of
-- the period, made on the first save. Everything is computed here from the company's own rows: the chosen
-- accounts' costs (dbo.Fun_Cos_StationFactorCosts), the driver values of the period of the stations of the
-- ticked kinds (0 production, 1 service, 2 administrative) other than the giver and the lines the user
-- took out of the run (dbo.SP_Cos_DeleteCostSharingStationLine), and the accounts'
-- behaviour at the giver for the fixed and variable parts. Each account's cost is spread in whole rials
-- by the values, the last line taking what the rounding left (dbo.Fun_Cos_SpreadByShares), so each
-- account's shares, and the lines' total, equal its cost to the rial. An actual run also keeps, per
-- receiving line and cost-factor type, the amount its voucher will post.
-- Refusals: another company, no right (7097 standard, 7104 actual), an unknown station, period or
-- driver, a posted allocation "قبلا سند حسابداري صادر شده", no chosen account with a cost, and driver
-- values that total 0 (never divided by). p_version: the version of the stored allocation
-- ('cos.stationsharing', its lines and runs included) its window read; one changed since, or one stored
-- while the window made a new one (no version), is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Cos_SaveCostSharingStation(integer, integer, integer, integer, integer[], integer[],
                                                          smallint);
CREATE OR REPLACE FUNCTION dbo.SP_Cos_SaveCostSharingStation(p_company integer, p_period integer, p_station integer,
                                                             p_portion integer, p_kinds integer[],
                                                             p_moeins integer[], p_actual smallint,
                                                             p_version bigint DEFAULT NULL)
RETURNS TABLE (Id integer, SumCost numeric, Lines integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_head record;
    v_id integer;
    v_total numeric;
    v_weight numeric;
    v_lines integer;
    v_moeins integer[];
    v_types integer[];
    v_costs numeric[];
    v_bases integer[];
    v_fixparts numeric[];
    v_stations integer[];
    v_projects integer[];
    v_groups integer[];
    v_values numeric[];
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, CASE WHEN p_actual = 1 THEN 7104 ELSE 7097 END);
    PERFORM dbo.Fun_Cos_RequireStationPeriod(p_company, p_station, p_period);
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DefinePortion d WHERE d.Company = p_company AND d.Id = p_portion) THEN
        RAISE EXCEPTION 'نوع محرک را وارد کنید' USING ERRCODE = 'check_violation';
    END IF;
    -- Two saves of one station and period run one after the other, so they never make two allocations.
    PERFORM pg_advisory_xact_lock(p_company, hashtext('dbo.tbl_cos_headsharingstations'));
    SELECT h.Id, h.AdvertNo INTO v_head FROM dbo.Tbl_Cos_HeadSharingStations h
     WHERE h.Company = p_company AND h.RNStation = p_station AND h.RNPeriod = p_period FOR UPDATE;
    IF v_head.Id IS NOT NULL THEN
        PERFORM Main.SP_CheckRecordVersion('cos.stationsharing', p_company, ARRAY[v_head.Id::text], p_version);
    END IF;
    IF v_head.AdvertNo IS NOT NULL THEN
        RAISE EXCEPTION 'قبلا سند حسابداري صادر شده' USING ERRCODE = 'check_violation';
    END IF;

    -- The chosen accounts and the receiving lines are held in arrays rather than tables made for the call:
    -- every statement below is planned on their real lengths, never on a new table without statistics
    -- (bench_allocation), and no table is created per call. Each list in one order, the line's key.
    SELECT array_agg(f.RNMoein ORDER BY f.RNMoein, f.RNMoeinType, f.Cost, f.SharingBasisId, f.FixPart),
           array_agg(f.RNMoeinType ORDER BY f.RNMoein, f.RNMoeinType, f.Cost, f.SharingBasisId, f.FixPart),
           array_agg(f.Cost ORDER BY f.RNMoein, f.RNMoeinType, f.Cost, f.SharingBasisId, f.FixPart),
           array_agg(f.SharingBasisId ORDER BY f.RNMoein, f.RNMoeinType, f.Cost, f.SharingBasisId, f.FixPart),
           array_agg(f.FixPart ORDER BY f.RNMoein, f.RNMoeinType, f.Cost, f.SharingBasisId, f.FixPart),
           coalesce(sum(f.Cost), 0)
      INTO v_moeins, v_types, v_costs, v_bases, v_fixparts, v_total
      FROM dbo.Fun_Cos_StationFactorParts(p_company, p_period, p_station, p_actual) f
     WHERE f.RNMoein = ANY (p_moeins);
    IF v_moeins IS NULL THEN
        RAISE EXCEPTION 'هزینه ای برای تسهیم وجود ندارد' USING ERRCODE = 'no_data_found';
    END IF;

    SELECT array_agg(v.RNStation ORDER BY v.RNStation, v.RNProject),
           array_agg(v.RNProject ORDER BY v.RNStation, v.RNProject),
           array_agg(v.RNGroupProjectFormal ORDER BY v.RNStation, v.RNProject),
           array_agg(v.Value ORDER BY v.RNStation, v.RNProject), coalesce(sum(v.Value), 0), count(*)
      INTO v_stations, v_projects, v_groups, v_values, v_weight, v_lines
      FROM (SELECT p.RNStation, p.RNProject, max(p.RNGroupProjectFormal) AS RNGroupProjectFormal,
                   sum(coalesce(CASE WHEN p_actual = 1 THEN p.ActualValue ELSE p.Value END, 0)) AS Value
              FROM dbo.Tbl_Cos_ValuePortion p
              JOIN dbo.Tbl_Acc_DefineCostCenter c ON c.Company = p.Company AND c.RecNo = p.RNStation
             WHERE p.Company = p_company AND p.RNPeriod = p_period AND p.RNPortion = p_portion
               AND p.RNStation <> p_station AND c.IndexTypeCostCenter = ANY (p_kinds)
               AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_SharingStationsLeftOut o
                                WHERE o.Company = p_company AND o.RefId = v_head.Id AND o.Actual = p_actual
                                  AND o.RNStation = p.RNStation AND o.RNProject = coalesce(p.RNProject, 0))
             GROUP BY p.RNStation, p.RNProject
            HAVING sum(coalesce(CASE WHEN p_actual = 1 THEN p.ActualValue ELSE p.Value END, 0)) <> 0) v;
    IF v_weight = 0 THEN
        RAISE EXCEPTION '%', dbo.Fun_Cos_DriverValuesZero('ایستگاه های', p_actual) USING ERRCODE = 'check_violation';
    END IF;

    IF v_head.Id IS NULL THEN
        v_id := Main.Fun_TakeKeysByBlock(p_company, 'dbo', 'Tbl_Cos_HeadSharingStations');
        INSERT INTO dbo.Tbl_Cos_HeadSharingStations (Id, Company, RNStation, RNPeriod, FiscalYear, RNPortion)
        SELECT v_id, p_company, p_station, p_period, p.FiscalYear, p_portion FROM dbo.Tbl_Clr_StandardPeriod p
         WHERE p.Company = p_company AND p.RecNo = p_period;
    ELSE
        v_id := v_head.Id;
    END IF;
    UPDATE dbo.Tbl_Cos_HeadSharingStations h
       SET RNPortion = p_portion,
           TypeStation1 = (0 = ANY (p_kinds))::integer, TypeStation2 = (1 = ANY (p_kinds))::integer,
           TypeStation3 = (2 = ANY (p_kinds))::integer,
           SumSharing = CASE WHEN p_actual = 1 THEN h.SumSharing ELSE v_total END,
           ActualSumSharing = CASE WHEN p_actual = 1 THEN v_total ELSE h.ActualSumSharing END
     WHERE h.Company = p_company AND h.Id = v_id;

    IF p_actual = 1 THEN
        DELETE FROM dbo.Tbl_Cos_DetailSharingStationsMoeins m WHERE m.Company = p_company AND m.RefId = v_id;
    END IF;
    -- This run's columns are replaced in one statement: the lines of the run are written, the others lose
    -- this run's columns, and a line left with neither run goes (the lines of the run looked up in a hash
    -- built once, whatever the allocation's row count is thought to be: no key is null). Each account's cost is spread over the
    -- lines in whole rials, the rest on the last line; an actual run also keeps, for its voucher, each
    -- line's share per cost-factor type.
    WITH receivers AS (
        SELECT r.Line::integer AS Line, r.RNStation, r.RNProject, r.RNGroupProjectFormal, r.Value
          FROM unnest(v_stations, v_projects, v_groups, v_values)
               WITH ORDINALITY AS r(RNStation, RNProject, RNGroupProjectFormal, Value, Line)),
    typed AS (
        SELECT s.Line, v_types[s.Col] AS RNMoeinType, sum(s.Share) AS Share,
               sum(round(s.Share * v_fixparts[s.Col], 0)) AS FixShare
          FROM dbo.Fun_Cos_SpreadColumns(v_costs, v_values) s
         GROUP BY s.Line, v_types[s.Col]),
    lines AS (
        SELECT r.*, s.Share, s.FixShare
          FROM receivers r
          JOIN (SELECT t.Line, sum(t.Share) AS Share, sum(t.FixShare) AS FixShare FROM typed t GROUP BY t.Line) s
            ON s.Line = r.Line),
    voucher AS (
        INSERT INTO dbo.Tbl_Cos_DetailSharingStationsMoeins (Company, RefId, RNStation, RNProject,
                                                             RNGroupProjectFormal, RNMoeinType, SumCost)
        SELECT p_company, v_id, r.RNStation, r.RNProject, r.RNGroupProjectFormal, t.RNMoeinType, t.Share
          FROM typed t JOIN receivers r ON r.Line = t.Line
         WHERE p_actual = 1
         ORDER BY t.Line, t.RNMoeinType),
    gone AS (
        DELETE FROM dbo.Tbl_Cos_DetailSharingStations d
         WHERE d.Company = p_company AND d.RefId = v_id
           AND CASE WHEN p_actual = 1 THEN d.StandardShare ELSE d.ActualShare END IS NULL
           AND (d.RNStation, coalesce(d.RNProject, 0)) NOT IN (SELECT r.RNStation, coalesce(r.RNProject, 0)
                                                                 FROM receivers r)),
    cleared AS (
        UPDATE dbo.Tbl_Cos_DetailSharingStations d
           SET PortionValue = CASE WHEN p_actual = 1 THEN d.PortionValue END,
               StandardShare = CASE WHEN p_actual = 1 THEN d.StandardShare END,
               StandardFixShare = CASE WHEN p_actual = 1 THEN d.StandardFixShare END,
               StandardVariableShare = CASE WHEN p_actual = 1 THEN d.StandardVariableShare END,
               ActualPortionValue = CASE WHEN p_actual = 0 THEN d.ActualPortionValue END,
               ActualShare = CASE WHEN p_actual = 0 THEN d.ActualShare END,
               ActualFixShare = CASE WHEN p_actual = 0 THEN d.ActualFixShare END,
               ActualVariableShare = CASE WHEN p_actual = 0 THEN d.ActualVariableShare END
         WHERE d.Company = p_company AND d.RefId = v_id
           AND CASE WHEN p_actual = 1 THEN d.StandardShare ELSE d.ActualShare END IS NOT NULL
           AND (d.RNStation, coalesce(d.RNProject, 0)) NOT IN (SELECT r.RNStation, coalesce(r.RNProject, 0)
                                                                 FROM receivers r))
    INSERT INTO dbo.Tbl_Cos_DetailSharingStations AS d
        (Company, RefId, RNStation, RNProject, RNGroupProjectFormal, PortionValue, StandardShare, StandardFixShare,
         StandardVariableShare, ActualPortionValue, ActualShare, ActualFixShare, ActualVariableShare)
    SELECT p_company, v_id, l.RNStation, l.RNProject, l.RNGroupProjectFormal,
           CASE WHEN p_actual = 0 THEN l.Value END, CASE WHEN p_actual = 0 THEN l.Share END,
           CASE WHEN p_actual = 0 THEN l.FixShare END, CASE WHEN p_actual = 0 THEN l.Share - l.FixShare END,
           CASE WHEN p_actual = 1 THEN l.Value END, CASE WHEN p_actual = 1 THEN l.Share END,
           CASE WHEN p_actual = 1 THEN l.FixShare END, CASE WHEN p_actual = 1 THEN l.Share - l.FixShare END
      FROM lines l
     ORDER BY l.Line
    ON CONFLICT (Company, RefId, RNStation, coalesce(RNProject, 0)) DO UPDATE
       SET RNGroupProjectFormal = excluded.RNGroupProjectFormal,
           PortionValue = CASE WHEN p_actual = 0 THEN excluded.PortionValue ELSE d.PortionValue END,
           StandardShare = CASE WHEN p_actual = 0 THEN excluded.StandardShare ELSE d.StandardShare END,
           StandardFixShare = CASE WHEN p_actual = 0 THEN excluded.StandardFixShare ELSE d.StandardFixShare END,
           StandardVariableShare = CASE WHEN p_actual = 0 THEN excluded.StandardVariableShare
                                        ELSE d.StandardVariableShare END,
           ActualPortionValue = CASE WHEN p_actual = 1 THEN excluded.ActualPortionValue ELSE d.ActualPortionValue END,
           ActualShare = CASE WHEN p_actual = 1 THEN excluded.ActualShare ELSE d.ActualShare END,
           ActualFixShare = CASE WHEN p_actual = 1 THEN excluded.ActualFixShare ELSE d.ActualFixShare END,
           ActualVariableShare = CASE WHEN p_actual = 1 THEN excluded.ActualVariableShare
                                      ELSE d.ActualVariableShare END;

    -- The chosen accounts with this run's cost; an account the other run chose keeps its own.
    UPDATE dbo.Tbl_Cos_DetailSharingStationsTypeMoeins t
       SET SumCost = CASE WHEN p_actual = 1 THEN t.SumCost END,
           ActualSumCost = CASE WHEN p_actual = 0 THEN t.ActualSumCost END
     WHERE t.Company = p_company AND t.RefId = v_id;
    UPDATE dbo.Tbl_Cos_DetailSharingStationsTypeMoeins t
       SET RNMoeinType = f.RNMoeinType, SharingBasisId = f.SharingBasisId,
           SumCost = CASE WHEN p_actual = 0 THEN f.Cost ELSE t.SumCost END,
           ActualSumCost = CASE WHEN p_actual = 1 THEN f.Cost ELSE t.ActualSumCost END
      FROM unnest(v_moeins, v_types, v_costs, v_bases) AS f(RNMoein, RNMoeinType, Cost, SharingBasisId)
     WHERE t.Company = p_company AND t.RefId = v_id AND t.RNMoein = f.RNMoein;
    INSERT INTO dbo.Tbl_Cos_DetailSharingStationsTypeMoeins (Company, RefId, RNMoein, RNMoeinType, SharingBasisId,
                                                             SumCost, ActualSumCost)
    SELECT p_company, v_id, f.RNMoein, f.RNMoeinType, f.SharingBasisId,
           CASE WHEN p_actual = 0 THEN f.Cost END, CASE WHEN p_actual = 1 THEN f.Cost END
      FROM unnest(v_moeins, v_types, v_costs, v_bases) AS f(RNMoein, RNMoeinType, Cost, SharingBasisId)
     WHERE NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DetailSharingStationsTypeMoeins t
                        WHERE t.Company = p_company AND t.RefId = v_id AND t.RNMoein = f.RNMoein);
    DELETE FROM dbo.Tbl_Cos_DetailSharingStationsTypeMoeins t
     WHERE t.Company = p_company AND t.RefId = v_id AND t.SumCost IS NULL AND t.ActualSumCost IS NULL;

    RETURN QUERY SELECT v_id, v_total, v_lines;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_SaveCostSharingStation(integer, integer, integer, integer, integer[], integer[],
                                                          smallint, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_SaveCostSharingStation(integer, integer, integer, integer, integer[], integer[],
                                                             smallint, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_SaveCostSharingStation IS
    'Computes and keeps a station cost allocation''s standard or actual run (rights 7097, 7104). Called by the station allocation.';
