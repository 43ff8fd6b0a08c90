-- Whether a station allocation of the period uses a cost-behaviour row: an allocation of the row's station
-- (0 when empty; the budget's rows name their station in RNStation1) whose header or one of whose chosen
-- factors names the row's type and sharing basis (each 0 when empty). Definer, so a writer's row filters
-- never hide an allocation from the check.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_BehaviorInSharing(p_company integer, p_period integer, p_station integer,
                                                          p_type integer, p_basis integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (
        SELECT 1 FROM dbo.Tbl_Cos_HeadSharingStations h
         WHERE h.Company = p_company AND h.RNPeriod = coalesce(p_period, 0) AND h.RNStation = coalesce(p_station, 0)
           AND ((coalesce(h.RNMoeinType, 0) = coalesce(p_type, 0)
                 AND coalesce(h.SharingBasisId, 0) = coalesce(p_basis, 0))
                OR EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DetailSharingStationsTypeMoeins f
                            WHERE f.Company = h.Company AND f.RefId = h.Id
                              AND coalesce(f.RNMoeinType, 0) = coalesce(p_type, 0)
                              AND coalesce(f.SharingBasisId, 0) = coalesce(p_basis, 0))))
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_BehaviorInSharing(integer, integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_BehaviorInSharing IS
    'Whether a station allocation uses a cost-behaviour row. Called by Trg_Cos_CostFactorsBehaviorInSharing and the behaviour windows.';
