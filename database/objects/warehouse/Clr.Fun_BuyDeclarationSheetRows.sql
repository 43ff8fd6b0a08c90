-- Workbook rows of a declaration, [{"Row", "BarCode", "ObjectCode", "Rate", "IndexTypePrice"}] as read, each
-- checked alone against the session's company: the item by its code, the unit from the barcode when one is
-- given (it must be the item's) or else the item's main unit, a price above zero; a kind of price other than 1
-- is provisional. Each row comes back resolved or with the reason it is refused.
CREATE OR REPLACE FUNCTION Clr.Fun_BuyDeclarationSheetRows(p_rows jsonb)
RETURNS TABLE (RowNo integer, RefObject integer, RefScruple integer, CodeObject text, NameObject text,
               NameScruple text, Rate numeric, IndexTypePrice smallint, Error text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT s.n, o.RecNo, coalesce(b.RNScruple, o.RNScruple), o.CodeObject::text, o.NameObject::text,
           u.NameScruple::text, round(s.rate, 3), CASE WHEN s.kind = '1' THEN 1 ELSE 2 END::smallint,
           CASE WHEN s.code = '' THEN 'در سطر ' || s.n || ' کد کالا وارد نشده '
                WHEN s.rawrate = '' THEN 'در سطر ' || s.n || ' فی وارد نشده است'
                WHEN o.RecNo IS NULL THEN 'در سطر ' || s.n || ' کالا پیدا نشد.'
                WHEN s.barcode <> '' AND b.RecNo IS NULL THEN 'در سطر ' || s.n || ' بارکد کالا پیدا نشد.'
                WHEN coalesce(b.RNScruple, o.RNScruple) IS NULL THEN 'در سطر ' || s.n || ' واحد سنجش کالا مشخص نیست.'
                WHEN coalesce(s.rate, 0) <= 0 THEN 'در سطر ' || s.n || ' فی باید عددی بزرگتر از صفر باشد.'
           END
      FROM (SELECT (e ->> 'Row')::integer AS n, btrim(coalesce(e ->> 'ObjectCode', '')) AS code,
                   btrim(coalesce(e ->> 'BarCode', '')) AS barcode, btrim(coalesce(e ->> 'Rate', '')) AS rawrate,
                   Clr.Fun_RateNumber(nullif(btrim(coalesce(e ->> 'Rate', '')), '')) AS rate,
                   translate(btrim(coalesce(e ->> 'IndexTypePrice', '')), '۰۱۲۳۴۵۶۷۸۹', '0123456789') AS kind
              FROM jsonb_array_elements(coalesce(p_rows, '[]')) e) s
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = Main.Fun_SessionCompany() AND o.CodeObject = s.code
      LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = o.Company AND b.RNObject = o.RecNo AND b.BarCode = s.barcode
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.RecNo = coalesce(b.RNScruple, o.RNScruple)
     ORDER BY s.n;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_BuyDeclarationSheetRows(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_BuyDeclarationSheetRows(jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_BuyDeclarationSheetRows IS
    'Declaration rows of a workbook resolved or refused one by one. Called by TForm_Clr_ObjectBuyDeclaration.';
