-- The print lines of price declarations (template "Rep_Sal_SalePrice"): one line a row of the declarations
-- p_keys of the company, in number and row order, with the texts the list shows. Read as the caller, so a
-- user prints only the user's own company's declarations. ObjectSpecial is a goods item's attributes text.
DROP FUNCTION IF EXISTS Sal.Fun_PrintSalePrice(integer[], integer);
CREATE FUNCTION Sal.Fun_PrintSalePrice(p_keys integer[], p_company integer)
RETURNS TABLE (RecNo integer, DocumentNo integer, StartDate varchar, ValutaName varchar, IssuantName varchar,
               SeconderName varchar, Status text, "Row" integer, BarCode varchar, ChangeValuta smallint,
               NameValuta varchar, RateS numeric, FullDes text, CodeObject varchar, TechnicalSpecs varchar,
               NameObject varchar, NameScruple varchar, GroupName varchar, NameCustomer varchar, LowQty numeric,
               HighQty numeric, Rate numeric, PricePercent numeric, TypePrice text, SaleCenterName varchar,
               MethodName varchar, ProcessName varchar, KindOfService smallint, ObjectSpecial varchar)
LANGUAGE plpgsql STABLE SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT h.RecNo::integer, h.DocumentNo::integer, h.StartDate::varchar, v.NameValuta::varchar,
           i.UserName::varchar, s.UserName::varchar,
           CASE h.IndexStatus WHEN 0 THEN 'یادداشت' WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'ابطال' END,
           d.Row::integer, b.BarCode::varchar, h.ChangeValuta::smallint, h.NameValuta::varchar, h.RateS::numeric,
           h.FullDes::text, coalesce(o.CodeObject, sv.ServiceCode)::varchar,
           (CASE WHEN d.KindOfService = 1 THEN o.TechnicalSpecs ELSE '' END)::varchar,
           coalesce(o.NameObject, sv.ServiceName)::varchar, u.NameScruple::varchar, g.GroupName::varchar,
           c.CustomerName::varchar, d.LowQty::numeric, d.HighQty::numeric, d.Rate::numeric,
           d.PricePercent::numeric, CASE WHEN d.IndexTypePrice = 1 THEN 'قطعي' ELSE 'غير قطعي' END,
           coalesce(sc.SaleCenterName, 'همه مراکز فروش ها')::varchar,
           coalesce(m.MethodName, 'همه نحوه فروش ها')::varchar, coalesce(p.ProcessName, 'همه فرآيندها')::varchar,
           d.KindOfService::smallint, (CASE WHEN d.KindOfService = 1 THEN o.DesObject ELSE '' END)::varchar
      FROM Sal.Tbl_HeadSalePrice h
      JOIN Sal.Tbl_DetailSalePrice d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      LEFT JOIN dbo.Tbl_Acc_DefineValuta v ON v.Company = h.Company AND v.RecNo = h.RefValuta
      LEFT JOIN dbo.Tbl_Main_DefineUser i ON i.Company = h.Company AND i.UserID = h.RefIssuant
      LEFT JOIN dbo.Tbl_Main_DefineUser s ON s.Company = h.Company AND s.UserID = h.RefSeconder
      LEFT JOIN dbo.Tbl_Clr_DefineObject o ON d.KindOfService = 1 AND o.Company = d.Company AND o.RecNo = d.RefObject
      LEFT JOIN Sal.Tbl_DefineService sv ON d.KindOfService = 2 AND sv.Company = d.Company AND sv.RecNo = d.RefObject
      LEFT JOIN dbo.Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RefScruple
      LEFT JOIN dbo.Tbl_Clr_ObjectBarCode b ON b.Company = d.Company AND b.RecNo = d.RNBarCode
      LEFT JOIN Sal.Tbl_GroupCustomer g ON g.Company = d.Company AND g.RecNo = d.RefGroup
      LEFT JOIN Sal.View_DefineCustomer c ON c.Company = d.Company AND c.RecNo = d.RefCustomer
      LEFT JOIN Sal.View_DefineSaleCenter sc ON sc.Company = h.Company AND sc.RecNo = h.RefSaleCenter
      LEFT JOIN Sal.Tbl_DefineSaleMethod m ON m.Company = h.Company AND m.RecNo = h.RefSaleMethod
      LEFT JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
     WHERE h.Company = p_company AND h.RecNo = ANY (p_keys)
     ORDER BY h.DocumentNo, h.RecNo, d.Row, d.DRecNo;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_PrintSalePrice(integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_PrintSalePrice(integer[], integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_PrintSalePrice IS
    'The print lines of the chosen price declarations. Called by the declaration window''s print.';
