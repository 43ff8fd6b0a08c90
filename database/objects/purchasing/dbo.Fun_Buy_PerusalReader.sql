-- What the purchase review may read for the session's reader, worked out once: the options and the path
-- checked (a path entry names a known level; each level's choices as keys and kinds, NULL for a level not
-- chosen), the review's menu right (2124 purchases, 2162 foreign orders), the company and period, and the
-- rights the document tables' row security holds, as values for dbo.Fun_Buy_PerusalSource. The
-- installation's role (p_company names its company) is limited by none of them, as by the row security.
-- Called only by dbo.Fun_Buy_PerusalRows and dbo.Fun_Buy_PerusalSums.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_PerusalReader(
    p_path_levels text[], p_path_keys integer[], p_path_kinds integer[], p_start varchar, p_end varchar,
    p_selected integer, p_tax integer, p_company integer,
    OUT Company integer, OUT Everything boolean, OUT Issuers integer[], OUT ServicePrices boolean,
    OUT ReadKinds integer[], OUT ReadCellars integer[], OUT InvoicePrices boolean, OUT PricedCellars integer[],
    OUT Obj integer[], OUT ObjK integer[], OUT Grp integer[], OUT GrpK integer[], OUT DFo integer[],
    OUT DFoK integer[], OUT Fo integer[], OUT FoK integer[], OUT Cos integer[], OUT CosK integer[],
    OUT Pro integer[], OUT ProK integer[])
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_levels text[] := coalesce(p_path_levels, '{}');
BEGIN
    IF cardinality(v_levels) <> cardinality(coalesce(p_path_keys, '{}'))
       OR cardinality(v_levels) <> cardinality(coalesce(p_path_kinds, '{}'))
       OR EXISTS (SELECT 1 FROM unnest(v_levels) l
                   WHERE l IS NULL OR l NOT IN ('Object', 'GObject', 'DFormal', 'Formal', 'CostCenter', 'Project'))
    THEN
        RAISE EXCEPTION 'مسیر گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_selected IS NULL OR p_tax IS NULL OR p_selected NOT IN (0, 1, 2) OR p_tax NOT IN (0, 1, 2) THEN
        RAISE EXCEPTION 'گزینه گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT c.Company INTO Company
      FROM Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[2124, 2162], false, '{}', p_company) c;
    Everything := Main.Fun_IsInstallationRole();
    IF NOT Everything THEN
        Issuers := dbo.Fun_Buy_ViewableIssuers();
        ServicePrices := dbo.Fun_Buy_ServicePricesShown();
        ReadKinds := Clr.Fun_ReadableKinds();
        ReadCellars := Clr.Fun_ReadableCellars();
        InvoicePrices := dbo.Fun_Buy_ShowsPrices();
        PricedCellars := Clr.Fun_PricedCellars();
    END IF;
    SELECT array_agg(k) FILTER (WHERE l = 'Object'), array_agg(t) FILTER (WHERE l = 'Object'),
           array_agg(k) FILTER (WHERE l = 'GObject'), array_agg(t) FILTER (WHERE l = 'GObject'),
           array_agg(k) FILTER (WHERE l = 'DFormal'), array_agg(t) FILTER (WHERE l = 'DFormal'),
           array_agg(k) FILTER (WHERE l = 'Formal'), array_agg(t) FILTER (WHERE l = 'Formal'),
           array_agg(k) FILTER (WHERE l = 'CostCenter'), array_agg(t) FILTER (WHERE l = 'CostCenter'),
           array_agg(k) FILTER (WHERE l = 'Project'), array_agg(t) FILTER (WHERE l = 'Project')
      INTO Obj, ObjK, Grp, GrpK, DFo, DFoK, Fo, FoK, Cos, CosK, Pro, ProK
      FROM unnest(v_levels, p_path_keys, p_path_kinds) AS c(l, k, t);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_PerusalReader(text[], integer[], integer[], varchar, varchar, integer, integer,
                                                 integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_PerusalReader IS
    'The purchase review''s options, path, period and the session reader''s rights, worked out once. Called only by dbo.Fun_Buy_PerusalRows and dbo.Fun_Buy_PerusalSums.';
