-- The lines of shop settlements with the texts and names the settlement window shows.
CREATE OR REPLACE VIEW dbo.View_RecieveAndClearingDetails WITH (security_invoker = true) AS
SELECT l.Id, l.Id_Head, l.Company, l.Row, l.PayMethod_Index,
       (CASE l.PayMethod_Index WHEN 0 THEN 'دریافت پول نقد' WHEN 1 THEN 'کارت خوان' WHEN 2 THEN 'چک بانکی'
                               WHEN 3 THEN 'فیش بانکی' ELSE 'فاکتور برگشتی' END)::varchar(30) AS PayMethod_Title,
       l.PayDate, l.Amount, l.Series, l.Serial, l.POS_Id, p.POS_Serial, l.RecNoBank, b.NameBank, l.RecNoAccountBank,
       a.NameAccount, l.ArmBnkName, l.AccountNumber, l.Id_StoreHead, r.DocumentNo AS StoreDocumentNo, l.Status_Index,
       (CASE l.Status_Index WHEN 1 THEN 'تسویه' ELSE 'لغو تسویه' END)::varchar(20) AS Status_Title,
       l.AdvertExrDRecNo, l.ExrDocumentNo, l.ExrIndexDocument, l.ExrRecNo, l.Des,
       (l.ExrDocumentNo <> 0 OR l.AdvertExrDRecNo IS NOT NULL) AS Exported
  FROM dbo.View_RecieveAndClearingDetail l
  LEFT JOIN Sal.Tbl_Store_POS p ON p.Company = l.Company AND p.Id = l.POS_Id
  LEFT JOIN Tbl_Acc_DefineBank b ON b.Company = l.Company AND b.RecNo = l.RecNoBank
  LEFT JOIN (SELECT f.Company, f.RecNo, f.NameFormal AS NameAccount FROM dbo.View_Acc_ListFormal f) a
         ON a.Company = l.Company AND a.RecNo = l.RecNoAccountBank
  LEFT JOIN Sal.Tbl_Store_HeadDocument r ON r.Company = l.Company AND r.Id = l.Id_StoreHead;
GRANT SELECT ON dbo.View_RecieveAndClearingDetails TO tarvanel_user;

COMMENT ON VIEW dbo.View_RecieveAndClearingDetails IS
    'Shop settlement lines with their texts and names. Read by the settlement window''s data layer.';
