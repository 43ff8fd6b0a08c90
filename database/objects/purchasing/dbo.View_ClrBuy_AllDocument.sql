-- Service purchase rows and the goods purchase invoices' rows (kinds 1167-1170 of the warehouse tables) as
-- one set of purchase rows with their headers. Source tells the tables apart (1 service purchases, 2 the
-- warehouse's): their row keys come from different series, so a row joins its price rows by Source too.
-- Read as the caller: each table's own row security decides what a user sees.
CREATE OR REPLACE VIEW dbo.View_ClrBuy_AllDocument WITH (security_invoker = true) AS
SELECT 2 AS KindOfService, h.RecNo, h.Company, h.DocumentNo, h.IndexDocument, h.DocumentDate, h.IndexBase,
       h.Selected::integer AS Selected, h.FiscalYear, h.DayNo, d.RecNoAdvert, d.IndexAdvert, d.RNService,
       d.RNDFormal, h.RNFormal, d.RNDCostCenter, d.RNDProject, d.PriValue, d.ForValue, d.DRecNo, d.Row,
       d.AdvertNo, d.Des::text AS Des, d.Value, d.RNScruple, d.DIndexState, h.NoDetection, h.DateDetection,
       1 AS Source
  FROM dbo.Tbl_Buy_DetailDocument d
  JOIN dbo.Tbl_Buy_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
UNION ALL
SELECT coalesce(nullif(d.KindOfService, 0), 1), h.RecNo, h.Company, h.DocumentNo, h.IndexDocument,
       h.DocumentDate, h.IndexBase, coalesce(h.Selected, 0)::integer, h.FiscalYear, h.DayNo, d.RecNoAdvert,
       d.IndexAdvert, coalesce(d.RNObject, d.RNService), d.RNDFormal, h.RNFormal, d.RNDCostCenter,
       d.RNDProject, d.PriValue, d.ForValue, d.DRecNo, d.Row, d.AdvertNo, d.Des::text, d.Value, d.RNScruple,
       d.DIndexState, h.NoDetection, h.DateDetection, 2
  FROM Tbl_Clr_DetailDocument d
  JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
 WHERE h.IndexDocument IN (1167, 1168, 1169, 1170);
GRANT SELECT ON dbo.View_ClrBuy_AllDocument TO tarvanel_user;

COMMENT ON VIEW dbo.View_ClrBuy_AllDocument IS
    'Service purchase and goods purchase invoice rows with their headers. Read by dbo.Fun_Buy_PerusalRows.';
