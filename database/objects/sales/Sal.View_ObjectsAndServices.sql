-- Goods, services and fixed assets in one row set (KindOfService 1, 2, 3, the numbering the sale account
-- groups use), for the sale and purchase windows that offer all three. A fixed asset is known by the plaque
-- of its first change. MethodsCode is the first active making method of a good's or service's product trees
-- (null without one). Read as the user, so each company sees its own rows.
CREATE OR REPLACE VIEW Sal.View_ObjectsAndServices WITH (security_invoker = true) AS
SELECT t1.RecNo, t1.Company, t1.CodeObject::varchar(100) AS CodeObject, t1.NameObject::varchar(600) AS NameObject,
       t1.RNScruple, t1.RNSecScruple, t1.TechnicalSpecs::text AS TechnicalSpecs, t1.Each, t1.Equal, t1.Active,
       t1.LatinNameObject::varchar(600) AS LatinNameObject, t1.MinBacklog, t1.MaxBacklog, t1.AceOrdered,
       t1.AceNick, t1.ActiveTolerance, t1.Tolerance, t1.StylePrice, t1.Standard, t1.ActivePrDate,
       t1.ActiveExDate, 'کالا'::varchar(20) AS ServiceName, t1.NationalCode::varchar(20) AS NationalCode,
       1 AS KindOfService, t1.DesObject::text AS DesObject, t1.TTMS_GoodsType,
       (SELECT min(p.MethodsCode)::varchar(10) FROM dbo.Tbl_Por_NewProductTree p
         WHERE p.Company = t1.Company AND p.Parent = 0 AND p.RNObject = t1.RecNo AND p.KindOfService = 1
           AND p.ProductStatus = 1) AS MethodsCode,
       t2.NameScruple
  FROM dbo.Tbl_Clr_DefineObject t1
  LEFT JOIN dbo.Tbl_Clr_DefineScruple t2 ON t2.Company = t1.Company AND t2.RecNo = t1.RNScruple
UNION ALL
SELECT t1.RecNo, t1.Company, t1.ServiceCode, t1.ServiceName, t1.RNScruple, NULL, '', 1, 1, t1.Active,
       t1.ServiceNameEN, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'خدمات', '0', 2, '', NULL,
       (SELECT min(p.MethodsCode)::varchar(10) FROM dbo.Tbl_Por_NewProductTree p
         WHERE p.Company = t1.Company AND p.Parent = 0 AND p.RNObject = t1.RecNo AND p.KindOfService = 2
           AND p.ProductStatus = 1), t2.NameScruple
  FROM Sal.Tbl_DefineService t1
  LEFT JOIN dbo.Tbl_Clr_DefineScruple t2 ON t2.Company = t1.Company AND t2.RecNo = t1.RNScruple
UNION ALL
SELECT t2.DRecNo, t2.Company, t3.NoPlaque, t2.NameAsset, 101, NULL, '', 1, 1, 1, '', NULL, NULL, NULL, NULL, NULL,
       NULL, NULL, NULL, NULL, NULL, 'دارایی ثابت', '0', 3, '', NULL, NULL, NULL
  FROM dbo.Tbl_Ass_DetailAsset t2
  JOIN dbo.Tbl_Ass_AssetModify t3 ON t3.Company = t2.Company AND t3.RefRecNo = t2.DRecNo AND t3.Ranking = 1;
GRANT SELECT ON Sal.View_ObjectsAndServices TO tarvanel_user;

COMMENT ON VIEW Sal.View_ObjectsAndServices IS
    'Goods, services and fixed assets of the company in one row set, by KindOfService. Read by the sale and purchase windows.';
