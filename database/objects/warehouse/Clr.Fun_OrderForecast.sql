-- The order forecast: per item and warehouse (level 0) or per item over the company (1), the quantity issued
-- in the period (1081-1159), the daily issue over the period's days, the issue it forecasts for the days to
-- order for, the period's net movement and the order it leaves; the item's stock limits; the purchase rates
-- of the period's price rows (highest and lowest with their dates, last, average), the opening rate and the
-- last supplier. Only the warehouses the user may view, and of them the chosen ones when a list is given;
-- rates only from the warehouses whose prices the user may see;
-- items needing no order are kept only when asked for. Needs right 1338; company from the session.
DROP FUNCTION IF EXISTS Clr.Fun_OrderForecast(varchar, varchar, integer, integer, integer, integer[], boolean, integer);
CREATE FUNCTION Clr.Fun_OrderForecast(p_start varchar, p_end varchar, p_level integer, p_diffdate integer,
                                      p_days integer,
                                      p_cellars integer[], p_show_zero boolean, p_company integer DEFAULT NULL)
RETURNS TABLE (Seq bigint, RefCellar integer, CellarCode varchar, CellarName varchar, RefObject integer,
               ObjectCode varchar, ObjectName varchar, LatinNameObject varchar, BarCode varchar,
               ScrupleName varchar, TechnicalSpecs varchar, QtyExport numeric, DiffDate integer,
               QtyAverage numeric, Days integer, QtyForecast numeric, QtyStock numeric, QtyOrder numeric,
               MinBacklog integer, MaxBacklog integer, AceOrdered integer, AmountOrdered integer, AceNick integer,
               StartDate varchar, EndDate varchar, LastCodeFormal varchar, LastNameFormal varchar,
               LastRate numeric, MaxBuyRate numeric, MaxBuyDate varchar, MinBuyRate numeric, MinBuyDate varchar,
               AvgBuyRate numeric, StartRate numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Clr.Fun_ReviewContext(p_start, p_end, true, 1338, p_company);
    v_cellars integer[] := ARRAY(SELECT c FROM unnest(v_ctx.Cellars) c WHERE p_cellars IS NULL OR c = ANY (p_cellars));
    v_days integer := p_diffdate;
    v_ahead integer := greatest(coalesce(p_days, 0), 0);
BEGIN
    -- The days of the period, both ends counted, as the window counts them on the solar calendar.
    IF coalesce(v_days, 0) <= 0 THEN
        RAISE EXCEPTION 'تعداد روزهای دوره نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_level NOT IN (0, 1) THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    RETURN QUERY
    WITH m AS (
        SELECT CASE WHEN p_level = 0 THEN d.DRNCellar END AS K, d.DRNCellar, d.RNObject, d.DRecNo, d.DDocumentDate,
               d.DIndexDocument, d.DIndexState, d.RNDFormal, d.PriValue
          FROM Tbl_Clr_DetailDocument d
         WHERE d.Company = v_ctx.Company AND d.DDocumentDate BETWEEN p_start AND p_end
           AND d.DIndexDocument BETWEEN 1001 AND 1160 AND d.DRNCellar = ANY (v_cellars)
           AND (d.KindOfService IS NULL OR d.KindOfService = 1)),
    g AS (
        SELECT m.K, m.RNObject,
               coalesce(sum(m.PriValue) FILTER (WHERE m.DIndexDocument BETWEEN 1081 AND 1159), 0) AS QtyExport,
               coalesce(sum(Clr.Fun_CardexDirection(m.DIndexDocument) * m.PriValue), 0) AS QtyStock
          FROM m GROUP BY m.K, m.RNObject),
    p AS (
        SELECT CASE WHEN p_level = 0 THEN m.DRNCellar END AS K, m.RNObject, m.DDocumentDate, r.RateFactor, r.RecNo
          FROM m JOIN Tbl_Clr_DetailPrice r ON r.Company = v_ctx.Company AND r.RefRecNo = m.DRecNo
         WHERE m.DIndexDocument IN (1002, 1003) AND m.DRNCellar = ANY (v_ctx.PricedCellars)),
    f AS (
        SELECT g.*, round(g.QtyExport / v_days, 3) AS QtyAverage,
               round(g.QtyExport / v_days, 3) * v_ahead AS QtyForecast
          FROM g)
    SELECT row_number() OVER (ORDER BY x.CodeCellar, o.CodeObject), f.K, x.CodeCellar::varchar, x.NameCellar::varchar,
           f.RNObject, o.CodeObject::varchar, o.NameObject::varchar, o.LatinNameObject::varchar,
           (SELECT b.BarCode FROM Tbl_Clr_ObjectBarCode b WHERE b.Company = v_ctx.Company AND b.RNObject = f.RNObject
             ORDER BY b.Priority LIMIT 1)::varchar,
           u.NameScruple::varchar, o.TechnicalSpecs::varchar, f.QtyExport, v_days, f.QtyAverage, v_ahead, f.QtyForecast,
           f.QtyStock, CASE WHEN f.QtyStock >= f.QtyForecast THEN 0 ELSE f.QtyForecast - f.QtyStock END,
           o.MinBacklog, o.MaxBacklog, o.AceOrdered, o.AmountOrdered, o.AceNick, p_start, p_end,
           s.CodeFormal::varchar, s.NameFormal::varchar,
           coalesce((SELECT p.RateFactor FROM p WHERE p.K IS NOT DISTINCT FROM f.K AND p.RNObject = f.RNObject
                      ORDER BY p.DDocumentDate DESC, p.RecNo DESC LIMIT 1), 0),
           hi.RateFactor, hi.DDocumentDate::varchar, lo.RateFactor, lo.DDocumentDate::varchar,
           (SELECT round(avg(p.RateFactor), 3) FROM p WHERE p.K IS NOT DISTINCT FROM f.K AND p.RNObject = f.RNObject),
           coalesce((SELECT round(c.Tot / CASE WHEN c.Value = 0 THEN 1 ELSE c.Value END, 3) FROM Tbl_Clr_CardexObject c
                      WHERE c.Company = v_ctx.Company AND c.RNObject = f.RNObject AND c.IndexDocument = 1001
                        AND (f.K IS NULL OR c.RNCellar = f.K) AND left(c.DocumentDate, 4) = left(p_end, 4)
                        AND c.RNCellar = ANY (v_ctx.PricedCellars)
                      ORDER BY c.DocumentDate, c.RecNo LIMIT 1), 0)
      FROM f
      JOIN Tbl_Clr_DefineObject o ON o.Company = v_ctx.Company AND o.RecNo = f.RNObject
      JOIN Tbl_Clr_DefineScruple u ON u.Company = v_ctx.Company AND u.RecNo = o.RNScruple
      LEFT JOIN Tbl_Clr_DefineCellar x ON x.Company = v_ctx.Company AND x.RecNo = f.K
      LEFT JOIN LATERAL (SELECT p.RateFactor, p.DDocumentDate FROM p WHERE p.K IS NOT DISTINCT FROM f.K
                           AND p.RNObject = f.RNObject AND p.RateFactor IS NOT NULL
                         ORDER BY p.RateFactor DESC, p.DDocumentDate DESC LIMIT 1) hi ON true
      LEFT JOIN LATERAL (SELECT p.RateFactor, p.DDocumentDate FROM p WHERE p.K IS NOT DISTINCT FROM f.K
                           AND p.RNObject = f.RNObject AND p.RateFactor IS NOT NULL
                         ORDER BY p.RateFactor, p.DDocumentDate DESC LIMIT 1) lo ON true
      -- The last supplier: a priced purchase row of the latest purchase date (over all warehouses at the
      -- company level).
      LEFT JOIN LATERAL (SELECT l.CodeFormal, l.NameFormal FROM m
                           JOIN View_Acc_ListFormal l ON l.Company = v_ctx.Company AND l.RecNo = m.RNDFormal
                          WHERE m.RNObject = f.RNObject AND (f.K IS NULL OR m.DRNCellar = f.K)
                            AND m.DIndexDocument IN (1002, 1003) AND m.DIndexState >= 3
                          ORDER BY m.DDocumentDate DESC, m.DRecNo DESC LIMIT 1) s ON true
     WHERE p_show_zero OR f.QtyStock < f.QtyForecast
     ORDER BY 1;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_OrderForecast(varchar, varchar, integer, integer, integer, integer[], boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_OrderForecast(varchar, varchar, integer, integer, integer, integer[], boolean, integer)
    TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_OrderForecast IS
    'The order forecast per item (and warehouse). Called by TForm_Clr_ReportOrder (warehouse/reports).';
