-- The cost of each cost-factor account of a giving station in a standard period: the actual run takes the
-- ledger's lines on the station within the period's dates (not notes, not classification corrections),
-- the standard run the overhead forecast's period totals; only accounts of a cost-factor type count.
-- Read by the station allocation's save and again by its posting, which refuses costs that moved since.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_StationFactorCosts(p_company integer, p_period integer, p_station integer,
                                                          p_actual smallint)
RETURNS TABLE (RNMoein integer, RNMoeinType integer, Cost numeric)
LANGUAGE sql STABLE AS $$
    WITH period AS (
        SELECT p.StartDate, p.EndDate, p.FiscalYear FROM dbo.Tbl_Clr_StandardPeriod p
         WHERE p.Company = p_company AND p.RecNo = p_period),
    months AS (
        SELECT count(DISTINCT c.Month) AS n FROM dbo.Tbl_Cos_Calendar c
         WHERE c.Company = p_company AND c.RNPeriod = p_period AND coalesce(c.Holiday, 0) = 0),
    costs AS (
        SELECT d.RNMoein, sum(coalesce(d.Debtor, 0) - coalesce(d.Creditor, 0)) AS Cost
          FROM dbo.Tbl_Acc_DetailDocumentAccounting d
          JOIN dbo.Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          CROSS JOIN period
         WHERE p_actual = 1 AND d.Company = p_company AND d.RNCostcenter = p_station
           AND h.CodeDocumentSpecies <> 200 AND h.DocumentStateNo <> 1
           AND h.DocumentDate BETWEEN period.StartDate AND period.EndDate
         GROUP BY d.RNMoein
        UNION ALL
        SELECT o.RNMoein, sum(coalesce(o.TotalAmount, coalesce(o.CostAmount, 0) * months.n))
          FROM dbo.Tbl_Cos_EstimateCostOverhead o CROSS JOIN months
         WHERE p_actual = 0 AND o.Company = p_company AND o.RNPeriod = p_period AND o.RNStation = p_station
         GROUP BY o.RNMoein)
    SELECT c.RNMoein, m.RNMoeinType, round(c.Cost, 0)
      FROM costs c
      JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = c.RNMoein
     WHERE m.RNMoeinType IS NOT NULL AND round(c.Cost, 0) <> 0
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Cos_StationFactorCosts(integer, integer, integer, smallint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Cos_StationFactorCosts IS
    'A giving station''s cost per cost-factor account in a period, standard or actual. Called by the station allocation''s save and posting.';
