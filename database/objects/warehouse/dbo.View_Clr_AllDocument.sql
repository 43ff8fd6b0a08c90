-- One row per warehouse document row with its header's columns. Read with the reader's rights, so the row
-- security of the document tables (company, kinds the reader may see) holds through it.
DROP VIEW IF EXISTS dbo.View_Clr_AllDocument;
CREATE VIEW dbo.View_Clr_AllDocument WITH (security_invoker = true) AS
SELECT h.PriceMethod, h.RecNo, h.Company, h.DocumentNo, h.FiscalYear, h.DocumentDate, h.DayNo, h.IndexDocument,
       h.RNCellar, h.IndexBase, h.IndexState, h.IssuantID, h.SeconderID, h.PricerID, h.SumPrice, h.RefTreaty,
       h.RqstDate, h.AutoPrice, h.FullDes, h.System, h.RefSale, h.RNCostCenter, h.RNProject, h.RNGroupFormal,
       h.RNGroupCostFormal, h.RNGroupProjectFormal, coalesce(h.Selected, 0) AS Selected, h.NoDetection,
       h.DateDetection, d.DRecNo, d.RefRecNo, d.RecNoAdvert, d.IndexAdvert, d.AdvertNo, d.RNBarCode, d.RNObject,
       d.RNScruple, d.RNDCostCenter, d.RNDProject, d.AccRNMoein, d.RecNoReceipt, d.IndexReceipt, d.NoReceipt,
       d.PrDate, d.ExDate, d.Value, d.Des, d.ValueTotal, d.ConfDate, d.DIndexState, d.PriValue, d.ForValue, d.Row,
       d.AccDes, d.RefWeight, d.DRNCellar, d.DIndexDocument, d.SerialObject, d.DRNGroupFormal, d.DRNGroupCostFormal,
       d.DRNGroupProjectFormal, d.DetectNumber, d.RNPhysical, d.RNService, coalesce(d.KindOfService, 1) AS KindOfService,
       coalesce(h.RNFormal, d.RNDFormal) AS RNFormal, coalesce(d.RNDFormal, h.RNFormal) AS RNDFormal,
       d.MethodsCode AS PMethodsCode
  FROM Tbl_Clr_HeadDocument h
  JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo;
GRANT SELECT ON dbo.View_Clr_AllDocument TO tarvanel_user;

COMMENT ON VIEW dbo.View_Clr_AllDocument IS
    'Warehouse document rows with their headers, under the reader''s row security. Read by the warehouse reports, pricing and posting.';
