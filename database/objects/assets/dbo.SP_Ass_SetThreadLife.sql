-- Gives the first thread of an acquired asset its amounts (from the asset's row) and its life, worked out
-- here from the asset's rule, dates and amounts (dbo.Fun_Ass_CompleteDate), whatever the caller thinks:
-- StartDate the calculation date (methods 1 and 2), CompleteDate from the operation date for a receipt
-- from group companies (3504), from the calculation date otherwise, CompleteDay the days from StartDate to
-- it and, for 3504, CounterDay the days from StartDate to the operation date. Brings the thread's opening
-- calculation row along. Under the same rights and refusals as the amounts of dbo.SP_Ass_SaveAccount.
DROP FUNCTION IF EXISTS dbo.SP_Ass_SetThreadLife(integer, text, text, integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Ass_SetThreadLife(p_asset integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_head Tbl_Ass_HeadAsset;
    v_life record;
BEGIN
    v_head := dbo.Fun_Ass_AcquiredAssetLine(v_company, p_asset, 'amounts', true);
    SELECT CASE WHEN r.StyleDep IN (1, 2) THEN coalesce(d.CalculationDate, '') ELSE '' END AS StartDate,
           CASE WHEN r.StyleDep IN (1, 2) AND d.IsExploit = 1
                THEN dbo.Fun_Ass_CompleteDate(r.StyleDep, CASE WHEN r.StyleDep = 1 THEN m.Value ELSE r.Value END,
                                              CASE WHEN v_head.IndexDocument = 3504 THEN d.ExploitDate ELSE d.CalculationDate END,
                                              d.Total, d.MaxPricePaper, f.EndFiscalYear)
                ELSE '' END AS CompleteDate,
           r.StyleDep, d.ExploitDate
      INTO v_life
      FROM Tbl_Ass_DetailAsset d
      JOIN Tbl_Ass_AssetModify m ON m.Company = d.Company AND m.RefRecNo = d.DRecNo AND m.Ranking = 1
      LEFT JOIN Tbl_Ass_SpeciesAsset g ON g.Company = m.Company AND g.RecNo = m.RNGroup
      LEFT JOIN Tbl_Ass_DefineDepreciation r ON r.Company = g.Company AND r.RecNo = g.RNDep
      LEFT JOIN Tbl_Main_DefineFiscalYear f ON f.Company = d.Company AND f.StartFiscalYear = v_head.FiscalYear
     WHERE d.Company = v_company AND d.DRecNo = p_asset;
    UPDATE Tbl_Ass_CalcThread t
       SET Total = coalesce(d.Total, 0), DepStock = coalesce(d.DepStock, 0),
           PricePaper = coalesce(d.Total, 0) - coalesce(d.DepStock, 0), MaxPricePaper = coalesce(d.MaxPricePaper, 0),
           StartDate = v_life.StartDate, EndDate = v_life.CompleteDate, CompleteDate = v_life.CompleteDate,
           CompleteDay = l.CompleteDay, DaysRemain = l.CompleteDay, CounterDay = l.CounterDay,
           OpenDepStock = coalesce(d.DepStock, 0), OpenPricePaper = coalesce(d.Total, 0) - coalesce(d.DepStock, 0),
           OpenCounterDay = l.CounterDay
      FROM Tbl_Ass_DetailAsset d
     CROSS JOIN LATERAL (SELECT CASE WHEN v_life.CompleteDate = '' THEN 0
                                     ELSE dbo.Fun_Ass_DayCount(v_life.StartDate, v_life.CompleteDate) END AS CompleteDay,
                                CASE WHEN v_life.StyleDep IN (1, 2) AND v_head.IndexDocument = 3504
                                     THEN dbo.Fun_Ass_DayCount(v_life.StartDate, v_life.ExploitDate) ELSE 0 END AS CounterDay) l
     WHERE t.Company = v_company AND t.RefAsset = p_asset AND t.Ranking = 1
       AND d.Company = t.Company AND d.DRecNo = t.RefAsset;
    UPDATE Tbl_Ass_CalcAsset c
       SET Date = t.StartDate,
           Year = CASE WHEN substr(d.CalculationDate, 1, 4) ~ '^[0-9]+$' THEN substr(d.CalculationDate, 1, 4)::integer ELSE 0 END,
           Month = CASE WHEN substr(d.CalculationDate, 6, 2) ~ '^[0-9]+$' THEN substr(d.CalculationDate, 6, 2)::integer ELSE 0 END,
           Total = t.Total, SumDepStock = t.DepStock, PricePaper = t.PricePaper
      FROM Tbl_Ass_CalcThread t JOIN Tbl_Ass_DetailAsset d ON d.Company = t.Company AND d.DRecNo = t.RefAsset
     WHERE t.Company = v_company AND t.RefAsset = p_asset AND t.Ranking = 1
       AND c.Company = t.Company AND c.RNThread = t.RecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_SetThreadLife(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SetThreadLife(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SetThreadLife IS
    'Gives an acquired asset''s first thread its amounts and the life its rule gives. Called by pAssUpdateLife after dbo.SP_Ass_SaveAccount or an acquisition''s save, in its transaction.';
