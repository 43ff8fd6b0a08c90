-- Declaration rows typed or read from a workbook, [{"Row", "KindOfService", "BarCode", "ObjectCode",
-- "RefScruple", "RefGroup", "CodeFormal", "Rate", "IndexTypePrice"}] as given, each resolved alone against
-- the session's company: an item (kind 1) by its code, or by its barcode when no code is given, or a sale
-- service (kind 2) by its code; the unit chosen (one of the item's two), else the barcode's, else the item's or
-- service's main unit; the item's barcode of that unit; the detail-account group by its number and the seller
-- (a person or company detail account) by its code, each only when given; a price above zero; a kind of price
-- other than 1 is provisional. LastRate is the item's price in the latest declaration starting by p_start.
-- Each row comes back resolved, or with the reason it is refused (Reason alone, Error with its row).
DROP FUNCTION IF EXISTS Clr.Fun_BuyDeclarationSheetRows(jsonb);
DROP FUNCTION IF EXISTS Clr.Fun_BuyDeclarationSheetRows(jsonb, text);
CREATE FUNCTION Clr.Fun_BuyDeclarationSheetRows(p_rows jsonb, p_start text DEFAULT NULL)
RETURNS TABLE (RowNo integer, KindOfService smallint, RefObject integer, RefScruple integer, RefBarCode integer,
               BarCode text, CodeObject text, NameObject text, NameScruple text, PriScruple integer,
               ForScruple integer, RefGroup integer, GroupName text, RefPersona integer, RefCompany integer,
               CodeFormal text, NameFormal text, Rate numeric, IndexTypePrice smallint, LastRate numeric,
               Reason text, Error text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
BEGIN
    RETURN QUERY
    WITH s AS (
        SELECT (e ->> 'Row')::integer AS n,
               CASE WHEN btrim(coalesce(e ->> 'KindOfService', '')) = '2' THEN 2 ELSE 1 END::smallint AS kind,
               btrim(coalesce(e ->> 'ObjectCode', '')) AS code, btrim(coalesce(e ->> 'BarCode', '')) AS barcode,
               nullif(btrim(coalesce(e ->> 'RefScruple', '')), '')::integer AS unit,
               btrim(coalesce(e ->> 'RefGroup', '')) AS grouptext,
               btrim(coalesce(e ->> 'CodeFormal', '')) AS formal, btrim(coalesce(e ->> 'Rate', '')) AS rawrate,
               Clr.Fun_RateNumber(nullif(btrim(coalesce(e ->> 'Rate', '')), '')) AS rate,
               translate(btrim(coalesce(e ->> 'IndexTypePrice', '')), '۰۱۲۳۴۵۶۷۸۹', '0123456789') AS pricekind
          FROM jsonb_array_elements(coalesce(p_rows, '[]')) e),
    r AS (
        SELECT s.*, coalesce(o.RecNo, bo.RecNo) AS item, sv.RecNo AS service, b.RecNo AS given_barcode,
               Clr.Fun_RateNumber(nullif(s.grouptext, '')) AS groupno
          FROM s
          LEFT JOIN Tbl_Clr_DefineObject o ON s.kind = 1 AND s.code <> '' AND o.Company = v_company
                                          AND o.CodeObject = s.code
          LEFT JOIN Tbl_Clr_ObjectBarCode b ON s.kind = 1 AND s.barcode <> '' AND b.Company = v_company
                                           AND b.BarCode = s.barcode AND (s.code = '' OR b.RNObject = o.RecNo)
          LEFT JOIN Tbl_Clr_DefineObject bo ON s.code = '' AND bo.Company = v_company AND bo.RecNo = b.RNObject
          LEFT JOIN Sal.Tbl_DefineService sv ON s.kind = 2 AND sv.Company = v_company AND sv.ServiceCode = s.code),
    u AS (
        SELECT r.*, o.CodeObject AS itemcode, o.NameObject AS itemname, o.RNScruple AS pri, o.RNSecScruple AS sec,
               CASE WHEN r.kind = 2 THEN sv.RNScruple
                    WHEN r.unit IS NOT NULL THEN CASE WHEN r.unit IN (o.RNScruple, o.RNSecScruple) THEN r.unit END
                    ELSE coalesce(gb.RNScruple, o.RNScruple) END AS scruple,
               sv.ServiceCode AS servicecode, sv.ServiceName AS servicename, sv.RNScruple AS servicescruple,
               g.RecNo AS grp, g.Name AS grpname, f.RecNo AS formalno, f.StateFormal AS formalkind,
               f.NameFormal AS formalname
          FROM r
          LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = r.item
          LEFT JOIN Tbl_Clr_ObjectBarCode gb ON gb.Company = v_company AND gb.RecNo = r.given_barcode
          LEFT JOIN Sal.Tbl_DefineService sv ON sv.Company = v_company AND sv.RecNo = r.service
          LEFT JOIN Tbl_Acc_DefineGroupFormal g ON g.Company = v_company AND g.RecNo = r.groupno
                                               AND r.groupno = trunc(r.groupno)
          LEFT JOIN dbo.View_Acc_ListFormal f ON r.formal <> '' AND f.Company = v_company
                                             AND f.CodeFormal = r.formal AND f.StateFormal IN (2, 3)),
    v AS (
        SELECT u.*,
               CASE WHEN u.kind = 2 THEN NULL
                    WHEN u.given_barcode IS NOT NULL AND u.scruple = (SELECT x.RNScruple FROM Tbl_Clr_ObjectBarCode x
                                                                       WHERE x.Company = v_company
                                                                         AND x.RecNo = u.given_barcode)
                        THEN u.given_barcode
                    ELSE (SELECT x.RecNo FROM Tbl_Clr_ObjectBarCode x
                           WHERE x.Company = v_company AND x.RNObject = u.item AND x.RNScruple = u.scruple
                           ORDER BY x.Priority, x.RecNo LIMIT 1) END AS barcodeno,
               CASE WHEN u.code = '' AND u.barcode = '' THEN 'کد کالا وارد نشده '
                    WHEN u.rawrate = '' THEN 'فی وارد نشده است'
                    WHEN u.kind = 1 AND u.code <> '' AND u.item IS NULL THEN 'کالا پیدا نشد.'
                    WHEN u.kind = 1 AND u.barcode <> '' AND u.given_barcode IS NULL THEN 'بارکد کالا پیدا نشد.'
                    WHEN u.kind = 2 AND u.service IS NULL THEN 'خدمات پیدا نشد.'
                    WHEN u.scruple IS NULL THEN 'واحد سنجش را وارد کنید'
                    WHEN u.grouptext <> '' AND u.grp IS NULL THEN 'گروه تفصیلی پیدا نشد.'
                    WHEN u.formal <> '' AND u.formalno IS NULL THEN 'تفصیلی فروشنده پیدا نشد.'
                    WHEN coalesce(u.rate, 0) <= 0 THEN 'فی باید عددی بزرگتر از صفر باشد.'
               END AS reason
          FROM u)
    SELECT v.n, v.kind, coalesce(v.item, v.service), v.scruple,
           v.barcodeno, (SELECT x.BarCode::text FROM Tbl_Clr_ObjectBarCode x
                          WHERE x.Company = v_company AND x.RecNo = v.barcodeno),
           coalesce(v.itemcode, v.servicecode)::text, coalesce(v.itemname, v.servicename)::text,
           (SELECT sc.NameScruple::text FROM Tbl_Clr_DefineScruple sc WHERE sc.RecNo = v.scruple LIMIT 1),
           CASE WHEN v.kind = 2 THEN v.servicescruple ELSE v.pri END, CASE WHEN v.kind = 1 THEN v.sec END,
           v.grp, v.grpname::text, CASE WHEN v.formalkind = 2 THEN v.formalno END,
           CASE WHEN v.formalkind = 3 THEN v.formalno END, nullif(v.formal, ''), v.formalname::text,
           round(v.rate, 3), CASE WHEN v.pricekind = '1' THEN 1 ELSE 2 END::smallint,
           (SELECT d.Rate FROM Tbl_Clr_DetailObjectBuyDeclaration d
              JOIN Tbl_Clr_HeadObjectBuyDeclaration h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
             WHERE p_start IS NOT NULL AND d.Company = v_company AND d.KindOfService = v.kind
               AND d.RefObject = coalesce(v.item, v.service) AND h.StartDate <= p_start
             ORDER BY h.StartDate DESC, h.DayNo DESC, d.DRecNo DESC LIMIT 1),
           v.reason, CASE WHEN v.reason IS NOT NULL THEN 'در سطر ' || v.n || ' ' || v.reason END
      FROM v
     ORDER BY v.n;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_BuyDeclarationSheetRows(jsonb, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_BuyDeclarationSheetRows(jsonb, text) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_BuyDeclarationSheetRows IS
    'Declaration rows typed or read from a workbook, resolved or refused one by one. Called by TForm_Clr_ObjectBuyDeclaration.';
