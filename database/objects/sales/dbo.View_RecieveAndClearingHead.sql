-- A shop settlement with its figures: what the document asks (its total with the instalments' interest),
-- what the lines pay and what is left, the document's status text and the customer's name.
CREATE OR REPLACE VIEW dbo.View_RecieveAndClearingHead WITH (security_invoker = true) AS
SELECT s.Id, s.Company, s.DocumentDate, s.Id_StoreHead, s.PayKindIndex, s.RecieptMethod, s.Prepayment, s.HasProfit,
       s.ProfitRate, s.PayInterval, s.PayNumber, s.PayStartDate, s.Des, s.ProfitAmount, s.IssuantID, s.ModifyDate,
       (CASE d.IndexStatus WHEN 0 THEN 'معلق' WHEN 1 THEN 'ثبت شده' WHEN 2 THEN 'تسویه شده' WHEN 3 THEN 'تسویه کمتر'
                           ELSE 'تسویه بیشتر' END)::varchar(30) AS Status,
       d.IndexStatus, d.DocumentNo, d.RecNo_Customer, d.Id_RecieptMethod,
       coalesce(p.Paid, 0)::numeric(19,4) AS Demands,
       (s.DocumentTot + s.ProfitAmount)::numeric(19,4) AS PayAmount,
       (s.DocumentTot + s.ProfitAmount - coalesce(p.Paid, 0))::numeric(19,4) AS RemindAmount,
       f.NameFormal
  FROM dbo.View_RecieveAndClearing s
  JOIN Sal.Tbl_Store_HeadDocument d ON d.Company = s.Company AND d.Id = s.Id_StoreHead
  LEFT JOIN (SELECT l.Company, l.Id_Head, sum(l.Amount) AS Paid FROM dbo.View_RecieveAndClearingDetail l
              GROUP BY l.Company, l.Id_Head) p ON p.Company = s.Company AND p.Id_Head = s.Id
  LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = d.Company AND c.RecNo = d.RecNo_Customer
  LEFT JOIN dbo.View_Acc_ListFormal f ON f.Company = c.Company AND f.RecNo = c.RefFormal;
GRANT SELECT ON dbo.View_RecieveAndClearingHead TO tarvanel_user;

COMMENT ON VIEW dbo.View_RecieveAndClearingHead IS
    'Shop settlements with what their documents ask, what they pay and what is left. Read by the settlement window''s data layer.';
