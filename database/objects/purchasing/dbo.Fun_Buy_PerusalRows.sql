-- The priced purchase rows the purchase review and its circulation count: one line per price row of a
-- service purchase or goods purchase invoice row of the kinds asked, in the period, under the drill-down
-- path (level, key and kind, 0 for any kind, of each chosen row: a row passes when it matches one choice of
-- every level named; a group choice takes the group's direct members). p_selected: 0 all documents, 1 the
-- selected ones, 2 the others; p_tax: 0 all price rows, 1 those with tax and duty, 2 those with neither.
-- Read as the caller, so each table's row security holds: the session's company (an argument naming another
-- is ignored), the issuers and warehouses the user may see, price rows only with their amounts right.
DROP FUNCTION IF EXISTS dbo.Fun_Buy_PerusalRows(text[], integer[], integer[], integer[], varchar, varchar,
                                                integer, integer, integer);
CREATE FUNCTION dbo.Fun_Buy_PerusalRows(p_path_levels text[], p_path_keys integer[], p_path_kinds integer[],
                                        p_kinds integer[], p_start varchar, p_end varchar,
                                        p_selected integer DEFAULT 0, p_tax integer DEFAULT 0,
                                        p_company integer DEFAULT NULL)
RETURNS TABLE (Company integer, KindOfService integer, Source integer, RecNo integer, IndexDocument integer,
               DocumentNo integer, DocumentDate varchar, DayNo integer, FiscalYear varchar, IndexBase integer,
               DRecNo integer, "row" integer, RNService integer, RNDFormal integer, RNFormal integer,
               RNDCostCenter integer, RNDProject integer, RNScruple integer, Value numeric, PriValue numeric,
               ForValue numeric, Des text, AdvertNo bigint, NoDetection varchar, DateDetection varchar,
               PriceRecNo integer, IndexKind integer, TotFactor numeric, Tot numeric, RateFactor numeric,
               Discount numeric, Other numeric, CostCarry numeric, RialTax numeric, RialToll numeric,
               TotValuta numeric, RefValuta integer, Valuta_Rate numeric, FactorNo varchar,
               FactorDate varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_levels text[] := coalesce(p_path_levels, '{}');
    v_known text[] := ARRAY['Object', 'GObject', 'DFormal', 'Formal', 'CostCenter', 'Project'];
    v_obj integer[]; v_obj_k integer[];
    v_grp integer[]; v_grp_k integer[];
    v_dfo integer[]; v_dfo_k integer[];
    v_for integer[]; v_for_k integer[];
    v_cos integer[]; v_cos_k integer[];
    v_pro integer[]; v_pro_k integer[];
BEGIN
    IF cardinality(v_levels) <> cardinality(coalesce(p_path_keys, '{}'))
       OR cardinality(v_levels) <> cardinality(coalesce(p_path_kinds, '{}'))
       OR EXISTS (SELECT 1 FROM unnest(v_levels) l WHERE l IS NULL OR NOT l = ANY (v_known)) THEN
        RAISE EXCEPTION 'مسیر گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_selected NOT IN (0, 1, 2) OR p_tax NOT IN (0, 1, 2) THEN
        RAISE EXCEPTION 'گزینه گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    -- Company, menu right (2124 purchases, 2162 foreign orders) and period from the session.
    SELECT c.Company INTO v_company
      FROM Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[2124, 2162], false, '{}', p_company) c;
    SELECT array_agg(k) FILTER (WHERE l = 'Object'), array_agg(t) FILTER (WHERE l = 'Object'),
           array_agg(k) FILTER (WHERE l = 'GObject'), array_agg(t) FILTER (WHERE l = 'GObject'),
           array_agg(k) FILTER (WHERE l = 'DFormal'), array_agg(t) FILTER (WHERE l = 'DFormal'),
           array_agg(k) FILTER (WHERE l = 'Formal'), array_agg(t) FILTER (WHERE l = 'Formal'),
           array_agg(k) FILTER (WHERE l = 'CostCenter'), array_agg(t) FILTER (WHERE l = 'CostCenter'),
           array_agg(k) FILTER (WHERE l = 'Project'), array_agg(t) FILTER (WHERE l = 'Project')
      INTO v_obj, v_obj_k, v_grp, v_grp_k, v_dfo, v_dfo_k, v_for, v_for_k, v_cos, v_cos_k, v_pro, v_pro_k
      FROM unnest(v_levels, p_path_keys, p_path_kinds) AS c(l, k, t);
    RETURN QUERY
    SELECT d.Company, d.KindOfService, d.Source, d.RecNo, d.IndexDocument, d.DocumentNo, d.DocumentDate::varchar,
           d.DayNo, d.FiscalYear::varchar, d.IndexBase, d.DRecNo, d.Row, d.RNService, d.RNDFormal, d.RNFormal,
           d.RNDCostCenter, d.RNDProject, d.RNScruple, d.Value::numeric,
           -- A row's quantity counts once, on its first price row, however many price rows it has.
           CASE WHEN row_number() OVER w = 1 THEN coalesce(d.PriValue, 0) ELSE 0 END::numeric,
           CASE WHEN row_number() OVER w = 1 THEN coalesce(d.ForValue, 0) ELSE 0 END::numeric, d.Des,
           d.AdvertNo::bigint, d.NoDetection::varchar, d.DateDetection::varchar,
           p.RecNo, p.IndexKind, coalesce(p.TotFactor, 0)::numeric, coalesce(p.Tot, 0)::numeric,
           coalesce(p.RateFactor, 0)::numeric,
           (coalesce(p.RialDiscount, 0) + coalesce(p.RialCentDiscount, 0)
            + coalesce(p.RialDiscountGeneric, 0))::numeric,
           coalesce(p.Other, 0)::numeric, (coalesce(p.CostCarry, 0) + coalesce(p.CostCarryGeneric, 0))::numeric,
           coalesce(p.RialTax, 0)::numeric, coalesce(p.RialToll, 0)::numeric, coalesce(p.TotValuta, 0)::numeric,
           p.RefValuta, p.Valuta_Rate::numeric, p.FactorNo::varchar, p.FactorDate::varchar
      FROM dbo.View_ClrBuy_AllDocument d
      JOIN dbo.View_ClrBuy_AllDetailPrice p
        ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.Source = d.Source
     WHERE d.Company = v_company AND d.DocumentDate BETWEEN p_start AND p_end
       AND d.IndexDocument = ANY (p_kinds)
       AND (p_selected = 0 OR (coalesce(d.Selected, 0) = 1) = (p_selected = 1))
       AND (p_tax = 0
            OR (p_tax = 1 AND coalesce(p.Tax, 0) <> 0 AND coalesce(p.Toll, 0) <> 0)
            OR (p_tax = 2 AND coalesce(p.Tax, 0) = 0 AND coalesce(p.Toll, 0) = 0))
       AND (v_obj IS NULL OR EXISTS (SELECT 1 FROM unnest(v_obj, v_obj_k) c(k, t)
                                      WHERE c.k = d.RNService AND c.t IN (0, d.KindOfService)))
       AND (v_dfo IS NULL OR EXISTS (SELECT 1 FROM unnest(v_dfo, v_dfo_k) c(k, t)
                                      WHERE c.k = d.RNDFormal AND c.t IN (0, d.KindOfService)))
       AND (v_for IS NULL OR EXISTS (SELECT 1 FROM unnest(v_for, v_for_k) c(k, t)
                                      WHERE c.k = d.RNFormal AND c.t IN (0, d.KindOfService)))
       AND (v_cos IS NULL OR EXISTS (SELECT 1 FROM unnest(v_cos, v_cos_k) c(k, t)
                                      WHERE c.k = d.RNDCostCenter AND c.t IN (0, d.KindOfService)))
       AND (v_pro IS NULL OR EXISTS (SELECT 1 FROM unnest(v_pro, v_pro_k) c(k, t)
                                      WHERE c.k = d.RNDProject AND c.t IN (0, d.KindOfService)))
       AND (v_grp IS NULL OR EXISTS (SELECT 1 FROM unnest(v_grp, v_grp_k) c(k, t)
                                       JOIN dbo.View_ClrBuy_GroupServiceObject g
                                         ON g.Company = d.Company AND g.RecNo = c.k
                                        AND g.KindOfService = d.KindOfService
                                      WHERE c.t IN (0, d.KindOfService) AND g.RefService = d.RNService))
    WINDOW w AS (PARTITION BY d.Source, d.DRecNo ORDER BY p.RecNo);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_PerusalRows(text[], integer[], integer[], integer[], varchar, varchar, integer,
                                               integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_PerusalRows(text[], integer[], integer[], integer[], varchar, varchar,
                                                  integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_PerusalRows IS
    'The priced purchase rows of a period under a drill-down path, as the session user may see them. Called by dbo.SP_Buy_BuyPerusal and dbo.SP_Buy_BuyCircuit.';
