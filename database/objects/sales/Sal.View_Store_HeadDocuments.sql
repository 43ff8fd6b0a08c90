-- The read model of the shop windows: every column of a shop document's header with the names and texts
-- the windows show. Only documents with rows are listed (the rows' quantity is an inner join). The customer
-- is named from its detail account, a person (name and family name) or else a company; city and province
-- from that account's fiscal domain (the province the domain its OstanCode names).
CREATE OR REPLACE VIEW Sal.View_Store_HeadDocuments WITH (security_invoker = true) AS
SELECT h.*, q.SumQty,
       c.CustomerCode,
       btrim(coalesce(p.NamePersona, k.NameCompany, '') || ' ' || coalesce(p.FamilyPersona, ''))::varchar(300) AS CustomerName,
       coalesce(p.NationalCode, k.NationalCode) AS NationalCode, coalesce(p.PostalCode, k.PostalCode) AS PostalCode,
       coalesce(p.Address, k.Address) AS Address, coalesce(p.Tel, k.Tel) AS Tel, coalesce(p.Mobile, k.Mobile) AS Mobile,
       k.CodeEconomic, dm.Name AS City, pr.Name AS Province, i.Fax,
       g.GroupName, s.SellerCode, s.SellerName, w.CodeCellar AS CellarCode, w.NameCellar AS CellarName,
       r.ProcessName, r.IndexTypeProcess, f.FormName, ui.UserName AS Issuant, us.UserName AS Seconder,
       sc.SaleCenterName, pj.NameProject, ds.SiteName,
       coalesce(btrim(coalesce(sp.NamePersona, '') || ' ' || coalesce(sp.FamilyPersona, '')), sk.NameCompany)::varchar(300)
           AS SupplierName,
       b.Name AS NameCashBox,
       (CASE h.IndexStatus WHEN 0 THEN 'معلق' WHEN 1 THEN 'ثبت شده' WHEN 2 THEN 'تسویه شده' WHEN 3 THEN 'تسویه کمتر'
                           ELSE 'تسویه بیشتر' END)::varchar(30) AS Status,
       (CASE WHEN h.AdvertNo IS NOT NULL THEN 'تایید و صادر شده' ELSE 'تایید نشده' END)::varchar(30) AS AdvertStatus,
       (CASE sd.IndexSell WHEN 3 THEN 'صادر شده' WHEN 0 THEN 'صادر نشده' END)::varchar(30) AS CellarStatus,
       sd.IndexSell AS IndexCellar, sd.DocumentNo AS SalDocumentNo,
       coalesce(st.ProfitAmount, 0)::numeric(19,4) AS ProfitAmount,
       (h.SumTot + coalesce(st.ProfitAmount, 0))::numeric(19,4) AS TotalAmount,
       to_char(h.ModifyDate, 'HH24:MI:SS')::varchar(10) AS SaleTime,
       (CASE h.Id_RecieptMethod WHEN 0 THEN 'نقدی' WHEN 1 THEN 'کارت خوان' WHEN 2 THEN 'ترکیبی' END)::varchar(20) AS RecieptMethod,
       (SELECT max(a.NameFormal) FROM Tbl_RecieveAndClearingDetails l
          JOIN dbo.View_Acc_ListFormal a ON a.Company = l.Company AND a.RecNo = l.RecNoAccountBank
         WHERE l.Company = st.Company AND l.Id_Head = st.Id) AS NameAccount
  FROM Sal.View_Store_Head h
  JOIN (SELECT d.Company, d.Id_Tbl_Store_HeadDocument, sum(d.Qty) AS SumQty FROM Sal.Tbl_Store_DetailDocument d
         GROUP BY d.Company, d.Id_Tbl_Store_HeadDocument) q ON q.Company = h.Company AND q.Id_Tbl_Store_HeadDocument = h.Id
  LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RecNo_Customer
  LEFT JOIN Tbl_Acc_DefinePersona p ON p.Company = c.Company AND p.RecNo = c.RefFormal
  LEFT JOIN Tbl_Acc_DefineCompany k ON p.RecNo IS NULL AND k.Company = c.Company AND k.RecNo = c.RefFormal
  LEFT JOIN Acc.Tbl_DefineFiscalDomain dm ON dm.ID = coalesce(p.RefDomain, k.RefDomain)
  LEFT JOIN Acc.Tbl_DefineFiscalDomain pr ON pr.Code = dm.OstanCode AND pr.OstanCode IS NULL
  LEFT JOIN Sal.Tbl_InfoCustomer i ON i.Company = c.Company AND i.RefCustomer = c.RecNo AND i.Original = 1
  LEFT JOIN Sal.Tbl_GroupCustomer g ON g.Company = h.Company AND g.RecNo = h.RecNo_GroupCustomer
  LEFT JOIN Sal.View_DefineSeller s ON s.Company = h.Company AND s.RecNo = h.RecNo_Seller
  LEFT JOIN Tbl_Clr_DefineCellar w ON w.Company = h.Company AND w.RecNo = h.RecNo_Cellar
  LEFT JOIN Sal.Tbl_DefineProcess r ON r.Company = h.Company AND r.RecNo = h.RecNo_Process
  LEFT JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RecNo_Form
  LEFT JOIN Tbl_Main_DefineUser ui ON ui.Company = h.Company AND ui.UserID = h.IssuantID
  LEFT JOIN Tbl_Main_DefineUser us ON us.Company = h.Company AND us.UserID = h.SeconderID
  LEFT JOIN Sal.View_DefineSaleCenter sc ON sc.Company = h.Company AND sc.RecNo = h.RecNo_SaleCenter
  LEFT JOIN Tbl_Acc_DefineProject pj ON pj.Company = h.Company AND pj.RecNo = h.RecNo_Project
  LEFT JOIN Sal.Tbl_DefineDeliverySite ds ON ds.Company = h.Company AND ds.RecNo = h.RecNo_DeliverySite
  LEFT JOIN Tbl_Acc_DefinePersona sp ON sp.Company = h.Company AND sp.RecNo = h.RNPersona_Supplier
  LEFT JOIN Tbl_Acc_DefineCompany sk ON sk.Company = h.Company AND sk.RecNo = h.RNCompany_Supplier
  LEFT JOIN Sal.Tbl_StoreCashBox b ON b.Company = h.Company AND b.Id = h.Id_StoreCashBox
  LEFT JOIN Sal.Tbl_HeadDocument sd ON sd.Company = h.Company AND sd.RecNo = h.AdvertNo
  LEFT JOIN dbo.View_RecieveAndClearing st ON st.Company = h.Company AND st.Id_StoreHead = h.Id;
GRANT SELECT ON Sal.View_Store_HeadDocuments TO tarvanel_user;

COMMENT ON VIEW Sal.View_Store_HeadDocuments IS
    'Shop documents with the names and texts the shop windows show; only documents with rows. Read by the shop windows and their data layer.';
