-- The shop users' defaults with the names of what they name, for the settings window and the shop windows.
CREATE OR REPLACE VIEW Sal.View_Store_DefaultUserInfo WITH (security_invoker = true) AS
SELECT d.Id, d.Company, d.UserId, d.RecNo_Process, d.RecNo_Cellar, d.RecNo_Customer, d.RecNo_Seller,
       d.Id_StoreCashBox, d.RecNo_SaleCenter, d.RecNo_SaleMethod, d.RecNo_DeliverySite, d.RecNo_AccCash,
       d.Index_IndexReceiptMethod,
       u.UserName, b.Name AS NameCash, p.ProcessName, c.NameCellar, k.CustomerName, s.SellerName,
       t.SiteName, e.SaleCenterName,
       (CASE d.Index_IndexReceiptMethod WHEN 0 THEN 'نقدی' WHEN 1 THEN 'کارت خوان' ELSE 'تسویه ترکیبی' END)::varchar(20)
           AS ReceiptName,
       a.NameCash AS AccNameCash, m.MethodName
  FROM Sal.Tbl_Store_DefaultUserInfo d
  LEFT JOIN dbo.Tbl_Main_DefineUser u ON u.Company = d.Company AND u.UserID = d.UserId
  LEFT JOIN Sal.Tbl_StoreCashBox b ON b.Company = d.Company AND b.Id = d.Id_StoreCashBox
  LEFT JOIN Sal.Tbl_DefineProcess p ON p.Company = d.Company AND p.RecNo = d.RecNo_Process
  LEFT JOIN dbo.Tbl_Clr_DefineCellar c ON c.Company = d.Company AND c.RecNo = d.RecNo_Cellar
  LEFT JOIN Sal.View_DefineCustomer k ON k.Company = d.Company AND k.RecNo = d.RecNo_Customer
  LEFT JOIN Sal.View_DefineSeller s ON s.Company = d.Company AND s.RecNo = d.RecNo_Seller
  LEFT JOIN Sal.Tbl_DefineDeliverySite t ON t.Company = d.Company AND t.RecNo = d.RecNo_DeliverySite
  LEFT JOIN Sal.View_DefineSaleCenter e ON e.Company = d.Company AND e.RecNo = d.RecNo_SaleCenter
  LEFT JOIN dbo.Tbl_Acc_DefineCash a ON a.Company = d.Company AND a.RecNo = d.RecNo_AccCash
  LEFT JOIN Sal.Tbl_DefineSaleMethod m ON m.Company = d.Company AND m.RecNo = d.RecNo_SaleMethod;
GRANT SELECT ON Sal.View_Store_DefaultUserInfo TO tarvanel_user;
COMMENT ON VIEW Sal.View_Store_DefaultUserInfo IS
    'Shop users'' defaults with the names of their user, shop cash box, process, warehouse, customer, seller, site, centre, receipt method, treasury cash box and sale method.';
