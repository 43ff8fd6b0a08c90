-- The priced purchase rows the purchase review and its circulation count: one line per price row of a
-- service purchase or goods purchase invoice row of the kinds asked, in the period, under the drill-down
-- path (level, key and kind, 0 for any kind, of each chosen row: a row passes when it matches one choice of
-- every level named; a group choice takes the group's direct members). p_selected: 0 all documents, 1 the
-- selected ones, 2 the others; p_tax: 0 all price rows, 1 those with tax and duty, 2 those with neither.
-- It holds the rights of the tables' row security, worked out once for the session's reader
-- (dbo.Fun_Buy_PerusalReader) rather than row by row: the session's company (an argument naming another is
-- ignored), the issuers and warehouses the user may see, price rows only with their amounts right.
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
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r record;
BEGIN
    SELECT * INTO r FROM dbo.Fun_Buy_PerusalReader(p_path_levels, p_path_keys, p_path_kinds, p_start, p_end,
                                                   p_selected, p_tax, p_company);
    RETURN QUERY
    SELECT x.Company, x.KindOfService, x.Source, x.RecNo, x.IndexDocument, x.DocumentNo, x.DocumentDate,
           x.DayNo, x.FiscalYear, x.IndexBase, x.DRecNo, x.Row, x.RNService, x.RNDFormal, x.RNFormal,
           x.RNDCostCenter, x.RNDProject, x.RNScruple, x.Value,
           -- A row's quantity counts once, on its first price row, however many price rows it has.
           CASE WHEN row_number() OVER w = 1 THEN coalesce(x.PriValue, 0) ELSE 0 END,
           CASE WHEN row_number() OVER w = 1 THEN coalesce(x.ForValue, 0) ELSE 0 END, x.Des, x.AdvertNo,
           x.NoDetection, x.DateDetection, x.PriceRecNo, x.IndexKind, coalesce(x.TotFactor, 0),
           coalesce(x.Tot, 0), coalesce(x.RateFactor, 0), x.Discount, coalesce(x.Other, 0), x.CostCarry,
           coalesce(x.RialTax, 0), coalesce(x.RialToll, 0), coalesce(x.TotValuta, 0), x.RefValuta, x.Valuta_Rate,
           x.FactorNo, x.FactorDate
      FROM dbo.Fun_Buy_PerusalSource(r.Company, r.Everything, r.Issuers, r.ServicePrices, r.ReadKinds,
                                     r.ReadCellars, r.InvoicePrices, r.PricedCellars, p_kinds, p_start, p_end,
                                     p_selected, p_tax, r.Obj, r.ObjK, r.Grp, r.GrpK, r.DFo, r.DFoK, r.Fo, r.FoK,
                                     r.Cos, r.CosK, r.Pro, r.ProK) x
    WINDOW w AS (PARTITION BY x.Source, x.DRecNo ORDER BY x.PriceRecNo);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_PerusalRows(text[], integer[], integer[], integer[], varchar, varchar, integer,
                                               integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_PerusalRows(text[], integer[], integer[], integer[], varchar, varchar,
                                                  integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_PerusalRows IS
    'The priced purchase rows of a period under a drill-down path, as the session user may see them. Called by dbo.SP_Buy_BuyPerusal and dbo.SP_Buy_BuyCircuit.';
