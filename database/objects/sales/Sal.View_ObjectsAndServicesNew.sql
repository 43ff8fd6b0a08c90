-- Goods items and sale services in one list, as the shop's item pickers and row buffer read them:
-- KindOfService 1 goods ("کالا"), 2 services ("خدمات"), with the name of the main unit. Services have one
-- unit, Each and Equal 1, no specs, description or national code. Fixed assets join the list with the
-- assets module.
CREATE OR REPLACE VIEW Sal.View_ObjectsAndServicesNew WITH (security_invoker = true) AS
SELECT o.RecNo, o.Company, o.CodeObject::varchar(40) AS CodeObject, o.NameObject::varchar(4000) AS NameObject,
       o.RNScruple, o.RNSecScruple, o.TechnicalSpecs, o.Each, o.Equal, o.Active, o.LatinNameObject, o.MinBacklog,
       o.MaxBacklog, o.AceOrdered, o.AceNick, o.ActiveTolerance, o.Tolerance, o.StylePrice, o.Standard,
       o.ActivePrDate, o.ActiveExDate, 'کالا'::varchar(20) AS ServiceName, o.NationalCode, 1 AS KindOfService,
       o.DesObject, o.TTMS_GoodsType, s.NameScruple
  FROM Tbl_Clr_DefineObject o
  LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = o.Company AND s.RecNo = o.RNScruple
UNION ALL
SELECT v.RecNo, v.Company, v.ServiceCode, v.ServiceName, v.RNScruple, NULL, '', 1, 1, v.Active, v.ServiceNameEN,
       NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'خدمات', '0', 2, '', NULL, s.NameScruple
  FROM Sal.Tbl_DefineService v
  LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = v.Company AND s.RecNo = v.RNScruple;
GRANT SELECT ON Sal.View_ObjectsAndServicesNew TO tarvanel_user;

COMMENT ON VIEW Sal.View_ObjectsAndServicesNew IS
    'Goods items and sale services in one list. Read by the shop''s item pickers.';
