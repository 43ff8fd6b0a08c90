-- One row per sale document row with its header's columns, its sale method and delivery site, and the texts
-- of its receipt method and of the document's settlement. Users' roles may not read the amount columns of
-- the tables (Sal.Tbl_AmountColumns), so the view reads them with its owner's rights and holds what the
-- tables' row security would: a user's role sees its session company's rows of the processes it may view
-- (Sal.Fun_HiddenProcesses, the policy Process_Read of the headers; a document of no process stays
-- readable), and their prices, totals and advance payments only with the amounts right
-- (Sal.Fun_ReaderSeesAmounts); the installation role and the functions it owns see them all.
DROP VIEW IF EXISTS Sal.View_AllDocument;
CREATE VIEW Sal.View_AllDocument AS
SELECT h.RecNo, h.Company, h.FiscalYear, h.DocumentNo, h.FinalNo, h.IndexDocument, h.DocumentDate, h.DayNo,
       h.RefPriorForm, h.RefProcess, h.RefForm, h.RefCustomer, h.RefCostCenter, h.RefSeller, h.RefCellar,
       h.RefSaleCenter, h.RefSaleMethod, h.RefDeliverySite, h.IndexRcptMethod, h.SerialNo, h.taxid, h.IndexStatus,
       h.Reserve, CASE WHEN a.Shown THEN h.PreAmount END AS PreAmount,
       CASE WHEN a.Shown THEN h.PreCent END AS PreCent, CASE WHEN a.Shown THEN h.SumAmount END AS SumAmount,
       CASE WHEN a.Shown THEN h.SumAdd END AS SumAdd, CASE WHEN a.Shown THEN h.SumDeduct END AS SumDeduct,
       CASE WHEN a.Shown THEN h.SumTot END AS SumTot, CASE WHEN a.Shown THEN h.PreAmountTot END AS PreAmountTot,
       h.ExternalSale, h.RefPriorIndex, h.FullDes, h.RefAddress, h.IsPreTot, h.AdvertNo, h.RefTreaty, h.IssuantID,
       h.SeconderID, h.IndexSell, h.RefProject, h.CodeProject, h.DateDetection, h.NoDetection, h.RecieptClause,
       h.DeliveryDate, h.RNGroupFormal, h.RNGroupCostFormal, h.RNGroupProjectFormal, h.RNGroupSellerFormal,
       h.RefGroupCustomer, h.DetectNumber, h.RNPersona_Supplier,
       d.DRefSeller, d.DRecNo, d.KindOfService, d.Row, d.RecNoAdvert, d.IndexAdvert, d.RNObject, d.RNScruple, d.Qty,
       d.PriQty, d.ForQty, d.ToleranceQty, d.PriTlcQty, d.ForTlcQty, CASE WHEN a.Shown THEN d.Rate END AS Rate,
       CASE WHEN a.Shown THEN d.CurRate END AS CurRate, d.DRefSaleMethod,
       d.DRefDeliverySite, d.DIndexRcptMethod, d.Des, d.DIndexStatus, d.RefRecNo, d.RNCellar, d.RNValuta, d.IsGift,
       d.RNBarCode, d.IsGiftForDRecNo, d.DRefProject, d.DCodeProject, d.SerialObject, d.DRNGroupProjectFormal,
       d.DRefSaleCenter, d.DRNGroupCostFormal, d.CurEqualRate,
       h.IndexDeliveryStatus, h.RNCompany_Supplier, h.ModifyDate, h.ModifyUser, h.RecieptStatusIndex,
       m.MethodName AS SaleMethodName, m.MethodNameEN, s.SiteName AS DeliverySiteName, s.SiteNameEN AS sitenameen,
       (CASE d.DIndexRcptMethod WHEN 1 THEN 'نقدي' WHEN 2 THEN 'موقت' WHEN 3 THEN 'دائمي' END)::varchar(20)
           AS RcptMethodName,
       (CASE h.RecieptStatusIndex WHEN 3 THEN 'تسويه' WHEN 2 THEN 'پرداخت ناقص' ELSE 'پرداخت نشده' END)::varchar(20)
           AS StatusReceipt
  -- Asked once a statement (OFFSET 0 keeps the planner from asking it row by row).
  FROM (SELECT Sal.Fun_ReaderSeesAmounts() AS Shown, Sal.Fun_ReaderIsOwner() AS Owner,
               Main.Fun_SessionCompany() AS Company, Sal.Fun_HiddenProcesses() AS Hidden OFFSET 0) a
  JOIN Sal.Tbl_HeadDocument h
    ON a.Owner OR (h.Company = a.Company AND coalesce(h.RefProcess <> ALL (a.Hidden), true))
  JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
  LEFT JOIN Sal.Tbl_DefineSaleMethod m ON m.Company = d.Company AND m.RecNo = d.DRefSaleMethod
  LEFT JOIN Sal.Tbl_DefineDeliverySite s ON s.Company = d.Company AND s.RecNo = d.DRefDeliverySite;
GRANT SELECT ON Sal.View_AllDocument TO tarvanel_user;

COMMENT ON VIEW Sal.View_AllDocument IS
    'Sale document rows with their headers, sale method, delivery site and texts, the session company''s of the processes the user may view only, amounts only with right 3341. Read by the sale window''s checks and statuses, commissions, price reports and the warehouse''s sale links.';
