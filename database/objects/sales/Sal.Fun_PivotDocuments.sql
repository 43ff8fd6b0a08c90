-- The sale document rows of a period as the pivot report's source (report 31): one row per sale row and per
-- warehouse row issued or received against one (under the sale form of its kind), with the names it may be
-- grouped by, its quantities and amounts and the number of its base document; a return process's quantities and amounts are
-- negative; what is left of an open row is what later sale and warehouse rows have not taken of it
-- (Sal.Fun_BasisOpen). The sales reports' visibility holds (Sal.Fun_SaleReviewContext): documents of processes the
-- user may not view are left out, so are rows of warehouses whose documents the user may not view, and the
-- amounts read as nothing without the sale amounts right. Each row names its rate and currency rate, its
-- item's or service's sales group, the customer's group, the document's address (else the customer's own)
-- with its telephone, mobile, province and city, its intermediary and its contract, its form's priority in
-- the process, its exchange rate and the document's supplier too. Needs right 3195; company from the
-- session.
DROP FUNCTION IF EXISTS Sal.Fun_PivotDocuments(varchar, varchar);
CREATE FUNCTION Sal.Fun_PivotDocuments(p_start varchar, p_end varchar)
RETURNS TABLE (DeliverySite varchar, SaleMethod varchar, CodeCustomer varchar, NameCustomer varchar,
               KindCustomer varchar, EconomicCode varchar, NationalCode varchar, StateCustomer varchar,
               NameProcess varchar, NameForm varchar, NameProject varchar, CodeProject varchar,
               NameSaleCenter varchar, CodeObject varchar, NameObject varchar, TechnicalSpecs varchar,
               CodeService varchar, NameService varchar, BarCode varchar, NameScruple varchar, DocumentNo integer,
               DocumentDate varchar, DateDetection varchar, NoDetection varchar, State varchar, Serial varchar,
               NameValuta varchar, Month varchar, Day varchar, Season varchar, CodeCellar varchar,
               NameCellar varchar, Qty numeric, ForQty numeric, PriQty numeric, Deduct numeric,
               Addition numeric, GrossValuta numeric, Gross numeric, Net numeric, Remain numeric, Rows integer,
               BaseNo integer, Rate numeric, CurRate numeric, NameGroup varchar, NameServiceGroup varchar,
               CustomerGroup varchar, Tel varchar, Mobile varchar, Address varchar, NameProvince varchar,
               NameCity varchar, CodeSeller varchar, NameSeller varchar, TreatyNo varchar, TreatyName varchar,
               FormPriority integer, EqualRate numeric, NameSupplier varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[3195], false, '{}'::integer[], NULL);
BEGIN
    RETURN QUERY
    WITH r AS (
        -- The sale rows; a row built on a warehouse row names that document's number as its base, one
        -- built on a sale row that sale document's.
        SELECT false AS InCellar, h.Company, h.IndexDocument, h.DocumentNo, h.DocumentDate, h.DateDetection,
               h.NoDetection, h.RefProcess, h.RefCustomer, h.RefSaleCenter, h.RefProject, h.RefAddress,
               coalesce(h.RefSeller, d.DRefSeller) AS Seller, h.RefTreaty, h.RefGroupCustomer, h.RefForm,
               coalesce(h.RNPersona_Supplier, h.RNCompany_Supplier) AS Supplier, d.CurEqualRate, d.DRecNo,
               d.KindOfService, d.RNObject, d.RNScruple, d.RNBarCode, d.RNCellar, d.RNValuta, d.SerialObject,
               d.DIndexStatus, d.DRefSaleMethod, d.DRefDeliverySite, d.DRefProject,
               CASE WHEN p.IndexTypeProcess = 2 THEN -1 ELSE 1 END AS Sign, p.ProcessName, f.FormName,
               -- What is left of a row counts for ordinary forms' rows not void or closed.
               coalesce(f.IndexSpecial, 0) < 2 AND coalesce(d.DIndexStatus, 0) < 3 AS Open,
               coalesce(d.Qty, 0) AS Qty, coalesce(d.ForQty, 0) AS ForQty, coalesce(d.PriQty, 0) AS PriQty,
               CASE WHEN v_ctx.Amounts THEN coalesce(d.Rate, 0) END AS Rate,
               CASE WHEN v_ctx.Amounts THEN coalesce(d.CurRate, 0) END AS CurRate,
               CASE WHEN coalesce(d.RecNoAdvert, 0) = 0 THEN NULL
                    WHEN d.IndexAdvert >= 3000 THEN (SELECT bh.DocumentNo FROM Sal.Tbl_DetailDocument bd
                                                       JOIN Sal.Tbl_HeadDocument bh ON bh.Company = bd.Company
                                                        AND bh.RecNo = bd.RefRecNo
                                                      WHERE bd.Company = d.Company AND bd.DRecNo = d.RecNoAdvert)
                    ELSE (SELECT wh.DocumentNo FROM Tbl_Clr_DetailDocument wd
                            JOIN Tbl_Clr_HeadDocument wh ON wh.Company = wd.Company AND wh.RecNo = wd.RefRecNo
                           WHERE wd.Company = d.Company AND wd.DRecNo = d.RecNoAdvert
                             AND wd.DRNCellar = ANY (v_ctx.Cellars))
               END AS BaseNo
          FROM Sal.Tbl_HeadDocument h
          JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
          JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
          LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
         WHERE h.Company = v_ctx.Company AND h.DocumentDate BETWEEN p_start AND p_end
           AND NOT (h.RefProcess = ANY (v_ctx.Hidden))
           AND (d.RNCellar IS NULL OR d.RNCellar = 0 OR d.RNCellar = ANY (v_ctx.Cellars))
        UNION ALL
        -- The warehouse rows issued or received against a sale row: the sale document's header and rate, the
        -- warehouse row's own quantities and date, under the sale form of the warehouse kind.
        SELECT true, w.Company, w.DIndexDocument, wh.DocumentNo, w.DDocumentDate, sh.DateDetection,
               sh.NoDetection, sh.RefProcess, sh.RefCustomer, sh.RefSaleCenter, sh.RefProject, sh.RefAddress,
               coalesce(sh.RefSeller, sd.DRefSeller), sh.RefTreaty, sh.RefGroupCustomer,
               (SELECT f.RecNo FROM Sal.Tbl_DefineForm f WHERE f.Company = w.Company
                   AND f.IndexKind = w.DIndexDocument ORDER BY f.RecNo LIMIT 1),
               coalesce(sh.RNPersona_Supplier, sh.RNCompany_Supplier), sd.CurEqualRate, w.DRecNo,
               1, w.RNObject, w.RNScruple, NULL::integer, w.DRNCellar, sd.RNValuta, w.SerialObject,
               sd.DIndexStatus, sd.DRefSaleMethod, sd.DRefDeliverySite, sd.DRefProject,
               CASE WHEN p.IndexTypeProcess = 2 THEN -1 ELSE 1 END, p.ProcessName,
               (SELECT f.FormName FROM Sal.Tbl_DefineForm f WHERE f.Company = w.Company
                   AND f.IndexKind = w.DIndexDocument ORDER BY f.RecNo LIMIT 1),
               false, coalesce(w.Value, 0), coalesce(w.ForValue, 0), coalesce(w.PriValue, 0),
               CASE WHEN v_ctx.Amounts THEN coalesce(sd.Rate, 0) END,
               CASE WHEN v_ctx.Amounts THEN coalesce(sd.CurRate, 0) END, sh.DocumentNo
          FROM Tbl_Clr_DetailDocument w
          JOIN Tbl_Clr_HeadDocument wh ON wh.Company = w.Company AND wh.RecNo = w.RefRecNo
          JOIN Sal.Tbl_DetailDocument sd ON sd.Company = w.Company AND sd.DRecNo = w.RecNoAdvert
          JOIN Sal.Tbl_HeadDocument sh ON sh.Company = sd.Company AND sh.RecNo = sd.RefRecNo
          JOIN Sal.Tbl_DefineProcess p ON p.Company = sh.Company AND p.RecNo = sh.RefProcess
         WHERE w.Company = v_ctx.Company AND w.DDocumentDate BETWEEN p_start AND p_end
           AND w.IndexAdvert BETWEEN 3000 AND 3499 AND w.RecNoAdvert > 0 AND w.DIndexDocument <= 1160
           AND w.DRNCellar = ANY (v_ctx.Cellars)
           AND NOT (sh.RefProcess = ANY (v_ctx.Hidden))),
    -- The quantity of each open row not yet taken by later sale or warehouse rows, one call per kind.
    lft AS (
        SELECT b.DRecNo, b.OpenQty
          FROM (SELECT r.IndexDocument, r.Sign < 0 AS IsReturn, array_agg(r.DRecNo) AS Keys
                  FROM r WHERE r.Open AND NOT r.InCellar GROUP BY 1, 2) g
         CROSS JOIN LATERAL Sal.Fun_BasisOpen(v_ctx.Company, g.IndexDocument, g.Keys, 0, g.IsReturn) b)
    SELECT ds.SiteName::varchar, sm.MethodName::varchar, c.CustomerCode::varchar, c.CustomerName::varchar,
           c.TypeFormal::varchar, c.EconomicCode::varchar, c.NationalCode::varchar,
           (CASE WHEN c.RecNo IS NULL THEN NULL WHEN c.IsActive = 1 THEN 'فعال' ELSE 'غیر فعال' END)::varchar,
           r.ProcessName::varchar, r.FormName::varchar, pj.NameProject::varchar, pj.CodeProject::varchar,
           sc.SaleCenterName::varchar,
           CASE WHEN r.KindOfService = 2 THEN NULL ELSE o.CodeObject END::varchar,
           CASE WHEN r.KindOfService = 2 THEN NULL ELSE o.NameObject END::varchar,
           CASE WHEN r.KindOfService = 2 THEN NULL ELSE o.TechnicalSpecs END::varchar,
           CASE WHEN r.KindOfService = 2 THEN sv.ServiceCode END::varchar,
           CASE WHEN r.KindOfService = 2 THEN sv.ServiceName END::varchar,
           b.BarCode::varchar, u.NameScruple::varchar, r.DocumentNo, r.DocumentDate::varchar,
           r.DateDetection::varchar, r.NoDetection::varchar,
           (CASE r.DIndexStatus WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'ابطال' WHEN 4 THEN 'اختتام' END)::varchar,
           r.SerialObject::varchar, va.NameValuta::varchar,
           (substr(r.DocumentDate, 6, 2) || '-' || (ARRAY['فروردین', 'اردیبهشت', 'خرداد', 'تیر', 'مرداد', 'شهریور',
             'مهر', 'آبان', 'آذر', 'دی', 'بهمن', 'اسفند'])[substr(r.DocumentDate, 6, 2)::integer])::varchar,
           (' روز ' || substr(r.DocumentDate, 9, 2))::varchar,
           (CASE WHEN substr(r.DocumentDate, 6, 2)::integer <= 3 THEN 'بهار'
                 WHEN substr(r.DocumentDate, 6, 2)::integer <= 6 THEN 'تابستان'
                 WHEN substr(r.DocumentDate, 6, 2)::integer <= 9 THEN 'پاییز' ELSE 'زمستان' END)::varchar,
           ce.CodeCellar::varchar, ce.NameCellar::varchar,
           r.Sign * r.Qty, r.Sign * r.ForQty, r.Sign * r.PriQty, fx.Deduct, fx.Addition,
           r.Sign * r.Qty * r.CurRate, r.Sign * r.Qty * r.Rate,
           r.Sign * r.Qty * r.Rate + fx.Addition - fx.Deduct,
           CASE WHEN r.Open THEN coalesce(lft.OpenQty, 0) ELSE 0 END, 1, r.BaseNo, r.Rate, r.CurRate,
           (SELECT x.GroupName FROM Sal.Tbl_GroupObjectDetail g
              JOIN Sal.Tbl_GroupObject x ON x.Company = g.Company AND x.RecNo = g.RefGroup
             WHERE r.KindOfService IS DISTINCT FROM 2 AND g.Company = r.Company AND g.RefObject = r.RNObject
             ORDER BY g.RefGroup LIMIT 1)::varchar,
           (SELECT x.GroupName FROM Sal.Tbl_GroupServiceDetail g
              JOIN Sal.Tbl_GroupService x ON x.Company = g.Company AND x.RecNo = g.RefGroup
             WHERE r.KindOfService = 2 AND g.Company = r.Company AND g.RefService = r.RNObject
             ORDER BY g.RefGroup LIMIT 1)::varchar,
           gc.GroupName::varchar, ad.Tel::varchar, ad.Mobile::varchar, ad.Address::varchar,
           (SELECT x.Name FROM Tbl_Main_Geography x WHERE x.Company = r.Company AND x.Parent = ad.RefProvince
             LIMIT 1)::varchar,
           (SELECT x.Name FROM Tbl_Main_Geography x WHERE x.Company = r.Company AND x.Parent = ad.RefCity
             LIMIT 1)::varchar,
           se.SellerCode::varchar, se.SellerName::varchar, tr.TreatyNo::varchar, tr.TreatyName::varchar,
           (SELECT pf.Priority FROM Sal.Tbl_ProcessForm pf WHERE pf.Company = r.Company
               AND pf.RefProcess = r.RefProcess AND pf.RefForm = r.RefForm LIMIT 1),
           CASE WHEN v_ctx.Amounts THEN r.CurEqualRate END, Acc.Fun_FormalName(r.Company, r.Supplier)
      FROM r
      LEFT JOIN lft ON lft.DRecNo = r.DRecNo AND NOT r.InCellar
      LEFT JOIN Sal.View_DefineCustomer c ON c.Company = r.Company AND c.RecNo = r.RefCustomer
      LEFT JOIN Sal.View_DefineSaleCenter sc ON sc.Company = r.Company AND sc.RecNo = r.RefSaleCenter
      LEFT JOIN Tbl_Acc_DefineProject pj ON pj.Company = r.Company
                                        AND pj.RecNo = coalesce(NULLIF(r.DRefProject, 0), r.RefProject)
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = r.Company AND o.RecNo = r.RNObject
      LEFT JOIN Sal.Tbl_DefineService sv ON sv.Company = r.Company AND sv.RecNo = r.RNObject AND r.KindOfService = 2
      LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = r.Company AND b.RecNo = r.RNBarCode
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = r.Company AND u.RecNo = r.RNScruple
      LEFT JOIN Tbl_Acc_DefineValuta va ON va.Company = r.Company AND va.RecNo = r.RNValuta
      LEFT JOIN Tbl_Clr_DefineCellar ce ON ce.Company = r.Company AND ce.RecNo = r.RNCellar
      LEFT JOIN Sal.Tbl_DefineSaleMethod sm ON sm.Company = r.Company AND sm.RecNo = r.DRefSaleMethod
      LEFT JOIN Sal.Tbl_DefineDeliverySite ds ON ds.Company = r.Company AND ds.RecNo = r.DRefDeliverySite
      LEFT JOIN Sal.Tbl_GroupCustomer gc ON gc.Company = r.Company AND gc.RecNo = r.RefGroupCustomer
                                        AND gc.IndexKind = 1
      LEFT JOIN Sal.View_DefineSeller se ON se.Company = r.Company AND se.RecNo = r.Seller
      LEFT JOIN Sal.View_DefineTreaty tr ON tr.Company = r.Company AND tr.RecNo = r.RefTreaty
      -- The document's address, else the customer's own.
      LEFT JOIN LATERAL (SELECT a.Tel, a.Mobile, a.Address, a.RefProvince, a.RefCity FROM (
                             SELECT 1 AS o, a.* FROM Sal.Tbl_InfoCustomer a
                              WHERE a.Company = r.Company AND a.RecNo = r.RefAddress
                             UNION ALL
                             SELECT 2, a.* FROM Sal.Tbl_InfoCustomer a
                              WHERE a.Company = r.Company AND a.RefCustomer = r.RefCustomer AND a.Original = 1) a
                          ORDER BY a.o LIMIT 1) ad ON true
     CROSS JOIN LATERAL (
            SELECT CASE WHEN v_ctx.Amounts THEN coalesce(sum(x.AmountBelong) FILTER (WHERE x.IndexType = 2), 0) END
                       AS Deduct,
                   CASE WHEN v_ctx.Amounts THEN coalesce(sum(x.AmountBelong) FILTER (WHERE x.IndexType = 1), 0) END
                       AS Addition
              FROM Sal.Tbl_DetailBelong x
             WHERE NOT r.InCellar AND x.Company = r.Company AND x.RefDRecNo = r.DRecNo) fx;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_PivotDocuments(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_PivotDocuments(varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_PivotDocuments IS
    'Sale document rows of a period as the source of pivot report 31, under the sales reports'' visibility. Called by Main.Fun_PivotSums.';
