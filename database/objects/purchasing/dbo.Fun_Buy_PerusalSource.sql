-- The priced purchase rows behind the purchase review, read straight from the document tables with the
-- reader's rights handed in as values (worked out once by the caller, not row by row): one line per price
-- row of a service purchase (Source 1) or goods purchase invoice (Source 2, kinds 1167-1170) row of the
-- kinds asked, in the period, under the path (the keys and kinds of each level's choices; NULL for a level
-- not chosen; kind 0 any; a group choice takes the group's direct members).
-- The rights are those of the tables' row security, written out: the company; service purchases of the
-- issuers the reader may see, their price rows only with the amounts right; invoices of the kinds the reader
-- may read (a header's warehouse rule passes every purchase kind, all above 1160; a row's as its policy
-- says), price rows of kind 1169 only with the invoices' amounts right, of the other kinds in warehouses
-- whose prices the reader sees.
-- p_all: the installation's role, which the row security does not limit.
-- Plain SQL so that the callers' statements take it in whole; no user role may call it: only the
-- SECURITY DEFINER functions that work out the rights from the session (dbo.Fun_Buy_PerusalRows,
-- dbo.Fun_Buy_PerusalSums).
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_PerusalSource(
    p_company integer, p_all boolean, p_issuers integer[], p_service_prices boolean, p_read_kinds integer[],
    p_read_cellars integer[], p_invoice_prices boolean, p_priced_cellars integer[], p_kinds integer[],
    p_start varchar, p_end varchar, p_selected integer, p_tax integer, p_obj integer[], p_obj_k integer[],
    p_grp integer[], p_grp_k integer[], p_dfo integer[], p_dfo_k integer[], p_for integer[], p_for_k integer[],
    p_cos integer[], p_cos_k integer[], p_pro integer[], p_pro_k integer[])
RETURNS TABLE (Company integer, KindOfService integer, Source integer, RecNo integer, IndexDocument integer,
               DocumentNo integer, DocumentDate varchar, DayNo integer, FiscalYear varchar, IndexBase integer,
               DRecNo integer, "row" integer, RNService integer, RNDFormal integer, RNFormal integer,
               RNDCostCenter integer, RNDProject integer, RNScruple integer, Value numeric, PriValue numeric,
               ForValue numeric, Des text, AdvertNo bigint, NoDetection varchar, DateDetection varchar,
               PriceRecNo integer, IndexKind integer, TotFactor numeric, Tot numeric, RateFactor numeric,
               Discount numeric, Other numeric, CostCarry numeric, RialTax numeric, RialToll numeric,
               TotValuta numeric, RefValuta integer, Valuta_Rate numeric, FactorNo varchar,
               FactorDate varchar, Selected integer, Tax numeric, Toll numeric)
LANGUAGE sql STABLE PARALLEL SAFE AS $$
SELECT x.*
  FROM (SELECT h.Company, 2 AS KindOfService, 1 AS Source, h.RecNo, h.IndexDocument::integer AS IndexDocument,
               h.DocumentNo::integer AS DocumentNo, h.DocumentDate::varchar AS DocumentDate,
               h.DayNo::integer AS DayNo, h.FiscalYear::varchar AS FiscalYear, h.IndexBase::integer AS IndexBase,
               d.DRecNo, d.Row::integer AS "row", d.RNService, d.RNDFormal, h.RNFormal, d.RNDCostCenter,
               d.RNDProject, d.RNScruple, d.Value::numeric AS Value, d.PriValue::numeric AS PriValue,
               d.ForValue::numeric AS ForValue, d.Des::text AS Des, d.AdvertNo::bigint AS AdvertNo,
               h.NoDetection::varchar AS NoDetection, h.DateDetection::varchar AS DateDetection,
               p.RecNo AS PriceRecNo, p.IndexKind::integer AS IndexKind, p.TotFactor::numeric AS TotFactor,
               p.Tot::numeric AS Tot, p.RateFactor::numeric AS RateFactor,
               (coalesce(p.RialDiscount, 0) + coalesce(p.RialCentDiscount, 0)
                + coalesce(p.RialDiscountGeneric, 0))::numeric AS Discount,
               p.Other::numeric AS Other,
               (coalesce(p.CostCarry, 0) + coalesce(p.CostCarryGeneric, 0))::numeric AS CostCarry,
               p.RialTax::numeric AS RialTax, p.RialToll::numeric AS RialToll, p.TotValuta::numeric AS TotValuta,
               p.RefValuta, p.Valuta_Rate::numeric AS Valuta_Rate, p.FactorNo::varchar AS FactorNo,
               p.FactorDate::varchar AS FactorDate, h.Selected::integer AS Selected, p.Tax::numeric AS Tax,
               p.Toll::numeric AS Toll
          FROM dbo.Tbl_Buy_HeadDocument h
          JOIN dbo.Tbl_Buy_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN dbo.Tbl_Buy_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo
         WHERE h.Company = p_company AND h.DocumentDate BETWEEN p_start AND p_end
           AND h.IndexDocument = ANY (p_kinds)
           AND (p_all OR (p_service_prices AND h.IssuantID = ANY (p_issuers)))
        UNION ALL
        SELECT h.Company, coalesce(nullif(d.KindOfService, 0), 1), 2, h.RecNo, h.IndexDocument::integer,
               h.DocumentNo::integer, h.DocumentDate::varchar, h.DayNo::integer, h.FiscalYear::varchar,
               h.IndexBase::integer, d.DRecNo, d.Row::integer, coalesce(d.RNObject, d.RNService), d.RNDFormal,
               h.RNFormal, d.RNDCostCenter, d.RNDProject, d.RNScruple, d.Value::numeric, d.PriValue::numeric,
               d.ForValue::numeric, d.Des::text, d.AdvertNo::bigint, h.NoDetection::varchar,
               h.DateDetection::varchar, p.RecNo, p.IndexKind::integer, p.TotFactor::numeric, p.Tot::numeric,
               p.RateFactor::numeric,
               (coalesce(p.RialDiscount, 0) + coalesce(p.RialCentDiscount, 0)
                + coalesce(p.RialDiscountGeneric, 0))::numeric,
               p.Other::numeric, (coalesce(p.CostCarry, 0) + coalesce(p.CostCarryGeneric, 0))::numeric,
               p.RialTax::numeric, p.RialToll::numeric, p.TotValuta::numeric, p.RefValuta,
               p.Valuta_Rate::numeric, p.FactorNo::varchar, p.FactorDate::varchar,
               coalesce(h.Selected, 0)::integer, p.Tax::numeric, p.Toll::numeric
          FROM Tbl_Clr_HeadDocument h
          JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo
         WHERE h.Company = p_company AND h.DocumentDate BETWEEN p_start AND p_end
           AND h.IndexDocument IN (1167, 1168, 1169, 1170) AND h.IndexDocument = ANY (p_kinds)
           AND (p_all OR (h.IndexDocument = ANY (p_read_kinds) AND d.DIndexDocument = ANY (p_read_kinds)
                          AND (d.DIndexDocument > 1160 OR d.DRNCellar IS NULL
                               OR d.DRNCellar = ANY (p_read_cellars))
                          AND CASE WHEN d.DIndexDocument = 1169 THEN p_invoice_prices
                                   ELSE d.DRNCellar IS NULL OR d.DRNCellar = ANY (p_priced_cellars) END))) AS x
 WHERE (p_selected = 0 OR (x.Selected = 1) = (p_selected = 1))
   AND (p_tax = 0
        OR (p_tax = 1 AND coalesce(x.Tax, 0) <> 0 AND coalesce(x.Toll, 0) <> 0)
        OR (p_tax = 2 AND coalesce(x.Tax, 0) = 0 AND coalesce(x.Toll, 0) = 0))
   AND (p_obj IS NULL OR EXISTS (SELECT 1 FROM unnest(p_obj, p_obj_k) c(k, t)
                                  WHERE c.k = x.RNService AND c.t IN (0, x.KindOfService)))
   AND (p_dfo IS NULL OR EXISTS (SELECT 1 FROM unnest(p_dfo, p_dfo_k) c(k, t)
                                  WHERE c.k = x.RNDFormal AND c.t IN (0, x.KindOfService)))
   AND (p_for IS NULL OR EXISTS (SELECT 1 FROM unnest(p_for, p_for_k) c(k, t)
                                  WHERE c.k = x.RNFormal AND c.t IN (0, x.KindOfService)))
   AND (p_cos IS NULL OR EXISTS (SELECT 1 FROM unnest(p_cos, p_cos_k) c(k, t)
                                  WHERE c.k = x.RNDCostCenter AND c.t IN (0, x.KindOfService)))
   AND (p_pro IS NULL OR EXISTS (SELECT 1 FROM unnest(p_pro, p_pro_k) c(k, t)
                                  WHERE c.k = x.RNDProject AND c.t IN (0, x.KindOfService)))
   AND (p_grp IS NULL
        OR EXISTS (SELECT 1 FROM unnest(p_grp, p_grp_k) c(k, t)
                     JOIN Sal.Tbl_GroupServiceDetail m ON m.Company = x.Company AND m.RefGroup = c.k
                    WHERE x.KindOfService = 2 AND c.t IN (0, 2) AND m.RefService = x.RNService)
        OR EXISTS (SELECT 1 FROM unnest(p_grp, p_grp_k) c(k, t)
                     JOIN Tbl_Clr_GroupObject m ON m.Company = x.Company AND m.RNGroup = c.k
                    WHERE x.KindOfService = 1 AND c.t IN (0, 1) AND m.RNObject = x.RNService))
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_PerusalSource(integer, boolean, integer[], boolean, integer[], integer[],
    boolean, integer[], integer[], varchar, varchar, integer, integer, integer[], integer[], integer[], integer[],
    integer[], integer[], integer[], integer[], integer[], integer[], integer[], integer[]) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_PerusalSource IS
    'The priced purchase rows of a period under a drill-down path, with the reader''s rights as values. Called only by dbo.Fun_Buy_PerusalRows and dbo.Fun_Buy_PerusalSums, which work the rights out from the session.';
