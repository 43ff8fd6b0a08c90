-- Every customer with its detail account, a person or a company, read from the account's own table by key
-- (a page of the customers list in key or code order reads one row of each); with the texts the lists
-- show and Code, the identifier of the kind (a person's national code, a company's economic code).
-- Readers filter by Company; a user's role sees its own company's only.
CREATE OR REPLACE VIEW Sal.View_DefineCustomer WITH (security_invoker = true) AS
SELECT c.Company, c.RecNo, c.RefFormal, c.CustomerCode, c.NationalCode, c.EconomicCode, c.LockNational,
       c.LockEconomic, c.DateSayNIDEID, c.IndexCredit, c.IndexKind, c.IndexClass, c.IndexState, c.IndexOwner,
       c.IsActive, c.RefGuild, c.RNPersona, c.CreateTime,
       (CASE WHEN p.RecNo IS NOT NULL THEN TRIM(COALESCE(p.NamePersona, '') || ' ' || COALESCE(p.FamilyPersona, ''))
             ELSE k.NameCompany END)::varchar(200) AS CustomerName,
       coalesce(p.LatinCaption, k.LatinNameCompany)::varchar(181) AS CustomerNameEN,
       (CASE WHEN p.RecNo IS NOT NULL THEN 2 WHEN k.RecNo IS NOT NULL THEN 3 END) AS StateFormal,
       coalesce(p.CodePersona, k.CodeCompany)::varchar(30) AS CodeFormal,
       (CASE WHEN p.RecNo IS NOT NULL THEN 'اشخاص' WHEN k.RecNo IS NOT NULL THEN 'شرکت ها' END)::varchar(50)
           AS TypeFormal,
       coalesce(p.Caption, k.NameSummary)::varchar(50) AS NameSummary,
       dbo.Fun_Main_MiladiToShamsi(c.CreateTime::date)::varchar(100) AS CreateDate,
       (CASE WHEN c.IndexCredit = 1 THEN 'تفكيك ارزي و ريالي' ELSE 'سرجمع ارزي و ريالي' END)::varchar(30) AS Credit,
       (CASE WHEN c.IndexKind = 1 THEN 'عادي' ELSE 'متفرقه' END)::varchar(10) AS Kind,
       (CASE c.IndexClass WHEN 1 THEN 'داخلي' WHEN 2 THEN 'خارجي' ELSE 'داخلي/خارجي' END)::varchar(20) AS Class,
       (CASE WHEN c.IsActive = 1 THEN 'فعال' ELSE 'غيرفعال' END)::varchar(10) AS Active,
       (CASE WHEN p.RecNo IS NOT NULL THEN c.NationalCode ELSE c.EconomicCode END)::varchar(20) AS Code
  FROM Sal.Tbl_DefineCustomer c
  LEFT JOIN dbo.Tbl_Acc_DefinePersona p ON p.Company = c.Company AND p.RecNo = c.RefFormal
  LEFT JOIN dbo.Tbl_Acc_DefineCompany k ON k.Company = c.Company AND k.RecNo = c.RefFormal AND p.RecNo IS NULL;

GRANT SELECT ON Sal.View_DefineCustomer TO tarvanel_user;

COMMENT ON VIEW Sal.View_DefineCustomer IS
    'Customers with their detail accounts and list texts. Read by the customers window, the sales data module and the pickers of customers.';
