-- The forecasts' kind of the quantity and amount report: the sales, production and purchase forecasts against
-- the sales invoices (of sale forms of kind 2) and the warehouse documents (production receipts 1004 and 1005,
-- purchase receipts 1002 and 1003), per fiscal year and per combination of the fields p_fields the user ticked
-- (the kind's fields of Tbl_Bud_ReportField), one row per year and combination (Fields, the field values by
-- name): the approved and amendment quantities and amounts (a forecast row by its budget kind; a forecast row
-- whose amount, for production its quantity, comes to nothing is left out) and the actual ones (a warehouse
-- line's amount the priced stock card's rows of it, an unpriced line adding its quantity only; an invoice
-- line's amount its rate times its quantity). A document counts in every standard period its date lies in, none
-- when it lies in none. Amounts in whole rials. Forecast rows of branches the user is not linked to are left
-- out. A forecast's centre and activity (its item's link) are the budget's, a document's the ledger's: a
-- combination matches across them by the values of its fields. The filter is data, as for
-- dbo.SP_Bud_CompareReport, over the fields, FiscalYear, CodeArm and CodeSpecies (1 sales, 2 production, 3
-- purchases). Needs the reports' right (7124). What a right hides stays out: warehouse documents of warehouses
-- the user may not view (Clr.Fun_UserCellars), their amounts where the user does not see their prices
-- (Clr.Fun_ShowsPrices), sale documents of processes the user may not view (Sal.Fun_HiddenProcesses) and
-- their amounts without the sales amounts' right (3341).
-- PercentQty and PercentPrice are the report's own percentages: over the forecast rows of the year and
-- combination, gathered as one row per period, centre, branch, item (and kind), making method, unit,
-- description and activity whatever their budget kind, the sum of each gathered row's amendment × 100 ÷ its
-- approved figure (an approved 0 taken as 1), each rounded to a whole number, less 100 once; a document's row
-- adds 0. So a combination without an amendment shows -100. Prices enter rounded to whole rials.
DROP FUNCTION IF EXISTS dbo.SP_Bud_CompareQuantityReport(integer, text[], jsonb);
CREATE FUNCTION dbo.SP_Bud_CompareQuantityReport(p_company integer, p_fields text[], p_filter jsonb)
RETURNS TABLE (FiscalYear varchar, Fields jsonb, ApprovedQty numeric, AmendatoryQty numeric, ActualQty numeric,
               ApprovedPrice numeric, AmendatoryPrice numeric, ActualPrice numeric, PercentQty numeric,
               PercentPrice numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_filter jsonb;
    v_all boolean := Main.Fun_IsInstallationRole();
    v_user integer;
    v_cellars integer[];
    v_hidden integer[];
    v_amounts boolean;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 7124);
    v_user := Main.Fun_SessionUserID(p_company);
    v_cellars := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument', p_company) c);
    v_hidden := CASE WHEN v_all THEN '{}'::integer[] ELSE Sal.Fun_HiddenProcesses() END;
    v_amounts := v_all OR Main.Fun_HasRight(3341);
    v_filter := dbo.Fun_Bud_ReportRequest(1, p_fields, p_filter);
    RETURN QUERY
    WITH periods AS (
        SELECT p.RecNo, p.Name, p.StartDate, p.EndDate, y.FiscalYear
          FROM Tbl_Clr_StandardPeriod p
          JOIN Tbl_Main_DefineFiscalYear y ON y.Company = p.Company AND y.StartFiscalYear = p.FiscalYear
         WHERE p.Company = p_company),
    forecast AS (
        SELECT 1 AS CodeSpecies, s.RefMaster AS RNPeriod, s.RNCostCenter, s.RNArm, s.KindOfService::integer AS Kind,
               s.RNObject, s.MethodsCode, s.RNScruple, s.Des, s.BudgetKind,
               sum(coalesce(d.Qty, 0)) AS Qty, sum(coalesce(d.Qty, 0) * coalesce(d.Rate, 0)) AS Price
          FROM Tbl_Bud_SalObject s
          JOIN Tbl_Bud_SalObjectDetail d ON d.Company = s.Company AND d.RNSalObject = s.RecNo
         WHERE s.Company = p_company
         GROUP BY s.Company, s.RecNo HAVING sum(coalesce(d.Qty, 0) * coalesce(d.Rate, 0)) > 0
        UNION ALL
        SELECT 2, s.RefMaster, s.RNCostCenter, s.RNArm, 1, s.RNObject, s.MethodsCode, s.RNScruple, s.Des, s.BudgetKind,
               sum(coalesce(d.ProObject, 0)), 0
          FROM Tbl_Bud_ProObject s
          JOIN Tbl_Bud_ProObjectDetail d ON d.Company = s.Company AND d.RNProObject = s.RecNo
         WHERE s.Company = p_company
         GROUP BY s.Company, s.RecNo HAVING sum(coalesce(d.ProObject, 0)) > 0
        UNION ALL
        SELECT 3, s.RefMaster, s.RNCostCenter, s.RNArm, 1, s.RNObject, NULL, s.RNScruple, s.Des, s.BudgetKind,
               sum(coalesce(d.QtyBuy, 0)), sum(coalesce(d.QtyBuy, 0) * coalesce(d.RateBuy, 0))
          FROM Tbl_Bud_BuyObject s
          JOIN Tbl_Bud_BuyObjectDetail d ON d.Company = s.Company AND d.RNBuyObject = s.RecNo
         WHERE s.Company = p_company
         GROUP BY s.Company, s.RecNo HAVING sum(coalesce(d.QtyBuy, 0) * coalesce(d.RateBuy, 0)) > 0),
    -- Every line with its period, its item and the centre and activity of its own chart.
    lines AS (
        SELECT f.CodeSpecies, pr.FiscalYear, pr.Name, a.CodeArm, a.NameArm, c.CodeCostCenter, c.NameCostCenter,
               pj.CodeProject, pj.NameProject, f.Kind, f.RNObject, f.MethodsCode, f.RNScruple, f.Des,
               CASE WHEN f.BudgetKind = 1 THEN 0 ELSE f.Qty END AS AQ, CASE WHEN f.BudgetKind = 1 THEN f.Qty ELSE 0 END AS EQ,
               0::numeric AS RQ, CASE WHEN f.BudgetKind = 1 THEN 0 ELSE f.Price END AS AP,
               CASE WHEN f.BudgetKind = 1 THEN f.Price ELSE 0 END AS EP, 0::numeric AS RP,
               concat_ws('|', f.CodeSpecies, f.RNPeriod, coalesce(f.RNCostCenter, 0), coalesce(f.RNArm, 0), f.Kind,
                         f.RNObject, coalesce(f.MethodsCode, 0), f.RNScruple, coalesce(f.Des, ''),
                         coalesce(l.RNProject, 0)) AS Gather
          FROM forecast f
          JOIN periods pr ON pr.RecNo = f.RNPeriod
          LEFT JOIN Tbl_Main_DefineArm a ON a.Company = p_company AND a.RecNo = f.RNArm
          LEFT JOIN Tbl_Bud_DefineCostCenter c ON c.Company = p_company AND c.RecNo = f.RNCostCenter
          LEFT JOIN Tbl_Bud_ProjectRelatedObjects l ON l.Company = p_company
               AND CASE WHEN f.Kind = 2 THEN l.RNservice ELSE l.RNObject END = f.RNObject
          LEFT JOIN Tbl_Bud_DefineProject pj ON pj.Company = p_company AND pj.RecNo = l.RNProject
         WHERE v_all OR coalesce(f.RNArm, 0) = 0
            OR EXISTS (SELECT 1 FROM Tbl_Main_ArmUsers u
                        WHERE u.Company = p_company AND u.UserID = v_user AND u.RNArm = f.RNArm AND u.AccessView = 1)
        UNION ALL
        SELECT CASE WHEN h.IndexDocument IN (1004, 1005) THEN 2 ELSE 3 END, pr.FiscalYear, pr.Name, NULL, NULL,
               c.CodeCostCenter, c.NameCostCenter, pj.CodeProject, pj.NameProject, 1, d.RNObject,
               CASE WHEN h.IndexDocument IN (1004, 1005) THEN d.MethodsCode END, d.RNScruple, d.Des, 0, 0, d.Value,
               0, 0, CASE WHEN pv.Shows THEN coalesce(k.Tot, 0) ELSE 0 END, NULL::text
          FROM Tbl_Clr_HeadDocument h
          JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN periods pr ON h.DocumentDate COLLATE "C" >= pr.StartDate COLLATE "C"
                         AND h.DocumentDate COLLATE "C" <= pr.EndDate COLLATE "C"
          LEFT JOIN (SELECT x.RefDRecNo, sum(x.Tot) AS Tot FROM Tbl_Clr_CardexObject x
                      WHERE x.Company = p_company GROUP BY x.RefDRecNo) k ON k.RefDRecNo = d.DRecNo
          CROSS JOIN LATERAL (SELECT CASE WHEN v_all THEN true ELSE coalesce(Clr.Fun_ShowsPrices(h.RecNo), false) END AS Shows) pv
          LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = p_company AND c.RecNo = h.RNCostCenter
          LEFT JOIN Tbl_Acc_DefineProject pj ON pj.Company = p_company AND pj.RecNo = h.RNProject
         WHERE h.Company = p_company AND h.IndexDocument IN (1002, 1003, 1004, 1005) AND d.Value > 0
           AND h.RNCellar = ANY (v_cellars)
        UNION ALL
        SELECT 1, pr.FiscalYear, pr.Name, NULL, NULL, c.CodeCostCenter, c.NameCostCenter, pj.CodeProject,
               pj.NameProject, coalesce(d.KindOfService, 1), d.RNObject, NULL, d.RNScruple, d.Des, 0, 0, d.Qty, 0, 0,
               CASE WHEN v_amounts THEN coalesce(d.Rate, 0) * d.Qty ELSE 0 END, NULL::text
          FROM Sal.Tbl_HeadDocument h
          JOIN Sal.Tbl_DefineForm fm ON fm.Company = h.Company AND fm.RecNo = h.RefForm AND fm.IndexSpecial = 2
          JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN periods pr ON h.DocumentDate COLLATE "C" >= pr.StartDate COLLATE "C"
                         AND h.DocumentDate COLLATE "C" <= pr.EndDate COLLATE "C"
          LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = p_company AND c.RecNo = h.RefCostCenter
          LEFT JOIN Tbl_Acc_DefineProject pj ON pj.Company = p_company AND pj.RecNo = h.RefProject
         WHERE h.Company = p_company AND d.Qty > 0 AND NOT (h.RefProcess = ANY (v_hidden))),
    src AS (
        SELECT l.FiscalYear::text AS FiscalYear, l.CodeSpecies::text AS CodeSpecies,
               (ARRAY['فروش', 'تولید', 'خرید'])[l.CodeSpecies] AS NameSpecies, l.Name::text AS Name,
               l.CodeArm::text AS CodeArm, l.NameArm::text AS NameArm, l.CodeCostCenter::text AS CodeCostCenter,
               l.NameCostCenter::text AS NameCostCenter, l.CodeProject::text AS CodeProject,
               l.NameProject::text AS NameProject, o.ServiceName::text AS ServiceName, o.CodeObject::text AS CodeObject,
               o.NameObject::text AS NameObject, l.MethodsCode::text AS MethodsCode, u.NameScruple::text AS NameScruple,
               l.Des::text AS Des, l.AQ, l.EQ, l.RQ, l.AP, l.EP, l.RP, l.Gather
          FROM lines l
          LEFT JOIN Sal.View_ObjectsAndServicesNew o ON o.Company = p_company AND o.RecNo = l.RNObject
                                                    AND o.KindOfService = l.Kind
          LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = p_company AND u.RecNo = l.RNScruple),
    kept AS (
        SELECT r.FiscalYear, dbo.Fun_Bud_ReportRow(to_jsonb(r), p_fields, v_filter) AS Fields,
               r.AQ, r.EQ, r.RQ, r.AP, r.EP, r.RP, r.Gather
          FROM src r),
    gathered AS (
        SELECT k.FiscalYear, k.Fields,
               round(sum(k.EQ) * 100 / coalesce(nullif(sum(k.AQ), 0), 1)) AS PQ,
               round(round(sum(k.EP)) * 100 / coalesce(nullif(round(sum(k.AP)), 0), 1)) AS PP
          FROM kept k
         WHERE k.Fields IS NOT NULL AND k.Gather IS NOT NULL
         GROUP BY k.FiscalYear, k.Fields, k.Gather),
    percents AS (
        SELECT g.FiscalYear, g.Fields, sum(g.PQ) AS PQ, sum(g.PP) AS PP FROM gathered g GROUP BY 1, 2)
    SELECT k.FiscalYear::varchar, k.Fields, trim_scale(sum(k.AQ)), trim_scale(sum(k.EQ)), trim_scale(sum(k.RQ)),
           round(sum(k.AP)), round(sum(k.EP)), round(sum(k.RP)), coalesce(p.PQ, 0) - 100, coalesce(p.PP, 0) - 100
      FROM kept k
      LEFT JOIN percents p ON p.FiscalYear = k.FiscalYear AND p.Fields = k.Fields
     WHERE k.Fields IS NOT NULL
     GROUP BY k.FiscalYear, k.Fields, p.PQ, p.PP
     ORDER BY k.Fields::text, k.FiscalYear;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_CompareQuantityReport(integer, text[], jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_CompareQuantityReport(integer, text[], jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_CompareQuantityReport IS
    'The sales, production and purchase forecasts against invoices and warehouse documents per fiscal year and combination of the ticked fields, the filter as data. Called by the quantity and amount report.';
