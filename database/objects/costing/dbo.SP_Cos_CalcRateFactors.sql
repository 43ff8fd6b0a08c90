-- The rate window's "محاسبه عوامل": the breakdown of a period's rates by the chosen cost types, from cost
-- accounting's station products (under the rates' change right 1287). A materials type takes each item's
-- standard and actual material cost and quantities of the period (the second unit's quantity is the main
-- one times Equal over Each). A wages or overheads type is refused rather than shown as nothing: the
-- station cost allocation keeps its shares per receiving station and activity, not per product, and the
-- rate window that gives the button leaves open how such a type would be spread over its products. The
-- chosen types' earlier breakdown rows of the period are replaced. Returns the number of rows written.
CREATE OR REPLACE FUNCTION dbo.SP_Cos_CalcRateFactors(p_company integer, p_period integer, p_types integer[])
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 1287);
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_StandardPeriod p WHERE p.Company = p_company AND p.RecNo = p_period)
    THEN
        RAISE EXCEPTION 'دوره را انتخاب کنید.' USING ERRCODE = 'no_data_found';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineTypeMoein t WHERE t.Company = p_company AND t.RecNo = ANY (p_types))
    THEN
        RAISE EXCEPTION 'نوع عامل هزینه را انتخاب کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineTypeMoein t
                WHERE t.Company = p_company AND t.RecNo = ANY (p_types) AND t.Kind <> 0) THEN
        RAISE EXCEPTION 'عوامل دستمزد و سربار پس از تسهیم هزینه ایستگاه ها محاسبه می شوند.'
            USING ERRCODE = 'feature_not_supported';
    END IF;
    IF (SELECT count(*) FROM dbo.Tbl_Acc_DefineTypeMoein t WHERE t.Company = p_company AND t.RecNo = ANY (p_types)) > 1
    THEN
        RAISE EXCEPTION 'تنها یک نوع عامل مواد انتخاب شود.' USING ERRCODE = 'check_violation';
    END IF;

    DELETE FROM dbo.Tbl_Clr_StandardRate_Detail d
     USING dbo.Tbl_Clr_StandardRate r
     WHERE d.Company = p_company AND d.RNTypeMoein = ANY (p_types) AND r.Company = d.Company
       AND r.RecNo = d.RefRecNo AND r.RNPeriod = p_period;
    INSERT INTO dbo.Tbl_Clr_StandardRate_Detail (Company, RefRecNo, RNTypeMoein, StandardAmount, PriValue,
                                                 PriStandardRate, ForValue, ForStandardRate, AcualAmount,
                                                 PriActualRate, ForActualRate)
    SELECT r.Company, r.RecNo, t.RecNo, round(c.StdAmount, 3), round(c.StdQty, 3),
           round(coalesce(c.StdAmount / nullif(c.StdQty, 0), 0), 3),
           CASE WHEN o.RNSecScruple IS NULL OR coalesce(o.Each, 0) = 0 THEN 0
                ELSE round(c.StdQty * o.Equal / o.Each, 3) END,
           CASE WHEN o.RNSecScruple IS NULL OR coalesce(o.Equal, 0) = 0 THEN 0
                ELSE round(coalesce(c.StdAmount / nullif(c.StdQty, 0), 0) * o.Each / o.Equal, 3) END,
           round(c.ActAmount, 3), round(coalesce(c.ActAmount / nullif(c.ActQty, 0), 0), 3),
           CASE WHEN o.RNSecScruple IS NULL OR coalesce(o.Equal, 0) = 0 THEN 0
                ELSE round(coalesce(c.ActAmount / nullif(c.ActQty, 0), 0) * o.Each / o.Equal, 3) END
      FROM dbo.Tbl_Clr_StandardRate r
      JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
      JOIN dbo.Tbl_Acc_DefineTypeMoein t ON t.Company = r.Company AND t.RecNo = ANY (p_types)
      JOIN LATERAL (SELECT coalesce(sum(s.TotalStandardCostofProduction), 0) AS StdAmount,
                           coalesce(sum(s.PreductionPor), 0) AS StdQty,
                           coalesce(sum(s.TotalActualCostofProduction), 0) AS ActAmount,
                           coalesce(sum(s.ActualProduction), 0) AS ActQty, count(*) AS Lines
                      FROM dbo.Tbl_Cos_DefineObjectStation s
                     WHERE s.Company = r.Company AND s.RNPeriod = r.RNPeriod AND s.RNProduct = r.RNObject
                       AND s.Stat = 1) c ON c.Lines > 0
     WHERE r.Company = p_company AND r.RNPeriod = p_period;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Cos_CalcRateFactors(integer, integer, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Cos_CalcRateFactors(integer, integer, integer[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Cos_CalcRateFactors IS
    'Breaks a period''s warehouse rates down by the chosen cost types from costing (right 1287). Called through the hook TForm_Cos_SetRateCostInCellar.pCalcFactors.';
