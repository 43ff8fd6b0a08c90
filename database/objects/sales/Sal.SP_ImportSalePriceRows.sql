-- The rows of a new price declaration from a workbook: p_rows is a JSON array of the sheet's rows, each
-- {Row (its sheet row), BarCode, ObjectCode, Unit, Kind, GroupName, CustomerName, TypePrice, LowQty, HighQty,
-- Rate, Status} as the cells' texts (columns A to K). Empty cells take the layout's defaults: unit "1" (the
-- main unit; "2" the second unit), price type "1", status "1", customer group and customer "*" (any).
-- Returns every refused row with its reason, in sheet order. With p_apply the session's scratch rows
-- (Sal.Tbl_TempSalePrice) become the rows that were not refused, numbered in sheet order, with their items,
-- units, barcodes, group and customer resolved; all in this one statement, so either every accepted row is
-- there or, on a failure, the scratch rows are as they were. Without p_apply nothing is written.
-- A service takes its own unit (Sal.Tbl_DefineService.RNScruple). A group or customer name that is given but
-- matches none, or more than one, refuses the row rather than making a price for everyone; so does a barcode
-- that is not the item's in the row's unit, and a quantity range that overlaps an earlier row's of the same item, unit, group
-- and customer (the declaration's own rule).
-- With p_store the rows are a shop declaration's (columns A to I: BarCode, ObjectCode, Unit, Kind,
-- TypePrice, Rate, LowQty, HighQty, Status): LowQty and HighQty are the discount and tax percentages, each
-- optional (none is 0) and from 0 to 100, no group or customer, and one row an item and unit.
-- Whatever status a sheet row names, the save stores a new declaration's rows as temporary.
-- Right 3116 (new declaration) of the session's own user, in the session's company.
DROP FUNCTION IF EXISTS Sal.SP_ImportSalePriceRows(integer, jsonb, boolean);
CREATE OR REPLACE FUNCTION Sal.SP_ImportSalePriceRows(p_company integer, p_rows jsonb, p_apply boolean,
                                                      p_store boolean DEFAULT false)
RETURNS TABLE (SheetRow integer, Reason text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_user integer;
    v_store boolean := coalesce(p_store, false);
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 3116);
    IF jsonb_typeof(coalesce(p_rows, 'null')) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'هیچ سطر معتبری وجود ندارد' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF coalesce(p_apply, false) THEN
        -- the scratch rows' user, as the declaration window keeps them (0 for the installation's role)
        v_user := coalesce(Main.Fun_SessionUserID(p_company), 0);
        DELETE FROM Sal.Tbl_TempSalePrice t
         WHERE t.Company = p_company AND t.UserID = v_user
           AND (t.SessionPid = pg_backend_pid()
                OR NOT EXISTS (SELECT 1 FROM pg_stat_activity a WHERE a.pid = t.SessionPid));
    END IF;

    RETURN QUERY
    WITH cells AS (
        SELECT (e ->> 'Row')::integer AS SheetRow,
               btrim(coalesce(e ->> 'BarCode', '')) AS BarCode,
               btrim(coalesce(e ->> 'ObjectCode', '')) AS ObjectCode,
               coalesce(nullif(btrim(coalesce(e ->> 'Unit', '')), ''), '1') AS Unit,
               btrim(coalesce(e ->> 'Kind', '')) AS Kind,
               CASE WHEN v_store THEN '*' ELSE coalesce(nullif(btrim(coalesce(e ->> 'GroupName', '')), ''), '*') END
                   AS GroupName,
               CASE WHEN v_store THEN '*' ELSE coalesce(nullif(btrim(coalesce(e ->> 'CustomerName', '')), ''), '*') END
                   AS CustomerName,
               coalesce(nullif(btrim(coalesce(e ->> 'TypePrice', '')), ''), '1') AS TypePrice,
               btrim(coalesce(e ->> 'LowQty', '')) AS LowText,
               btrim(coalesce(e ->> 'HighQty', '')) AS HighText,
               btrim(coalesce(e ->> 'Rate', '')) AS RateText,
               coalesce(nullif(btrim(coalesce(e ->> 'Status', '')), ''), '1') AS Status,
               n AS Ord
          FROM jsonb_array_elements(p_rows) WITH ORDINALITY AS a(e, n)),
    -- Numbers as typed: Persian or Arabic digits, thousands separators; a non-number is null.
    numbers AS (
        SELECT c.*, x.Low, x.High, x.Rate
          FROM cells c
         CROSS JOIN LATERAL (
               SELECT CASE WHEN y.l ~ '^[0-9]+(\.[0-9]+)?$' THEN y.l::numeric END AS Low,
                      CASE WHEN y.h ~ '^[0-9]+(\.[0-9]+)?$' THEN y.h::numeric END AS High,
                      CASE WHEN y.r ~ '^[0-9]+(\.[0-9]+)?$' THEN y.r::numeric END AS Rate
                 FROM (SELECT translate(c.LowText, '۰۱۲۳۴۵۶۷۸۹٠١٢٣٤٥٦٧٨٩٫,٬', '01234567890123456789.') AS l,
                              translate(c.HighText, '۰۱۲۳۴۵۶۷۸۹٠١٢٣٤٥٦٧٨٩٫,٬', '01234567890123456789.') AS h,
                              translate(c.RateText, '۰۱۲۳۴۵۶۷۸۹٠١٢٣٤٥٦٧٨٩٫,٬', '01234567890123456789.') AS r) y) x),
    resolved AS (
        SELECT n.*, it.RecNo AS RefObject, it.Name AS ObjectName, it.PriScruple, it.ForScruple,
               it.TechnicalSpecs,
               CASE WHEN n.Kind = '2' THEN it.PriScruple
                    WHEN n.Unit = '2' THEN it.ForScruple ELSE it.PriScruple END AS RefScruple,
               bc.RecNo AS RNBarCode, bc.BarCode AS ResolvedBarCode, gr.Keys AS GroupKeys,
               cu.Keys AS CustomerKeys
          FROM numbers n
          LEFT JOIN LATERAL (
               SELECT o.RecNo, o.NameObject AS Name, o.RNScruple AS PriScruple, o.RNSecScruple AS ForScruple,
                      o.TechnicalSpecs
                 FROM dbo.Tbl_Clr_DefineObject o
                WHERE n.Kind = '1' AND o.Company = p_company AND o.CodeObject = n.ObjectCode
               UNION ALL
               SELECT s.RecNo, s.ServiceName, s.RNScruple, NULL::integer, NULL::varchar
                 FROM Sal.Tbl_DefineService s
                WHERE n.Kind = '2' AND s.Company = p_company AND s.KindService = 2 AND s.ServiceCode = n.ObjectCode
                LIMIT 1) it ON true
          -- the barcode typed (it must be the item's in the row's unit), else the first of the row's unit
          LEFT JOIN LATERAL (
               SELECT b.RecNo, b.BarCode
                 FROM dbo.Tbl_Clr_ObjectBarCode b
                WHERE n.Kind = '1' AND b.Company = p_company AND b.RNObject = it.RecNo
                  AND b.RNScruple = CASE WHEN n.Unit = '2' THEN it.ForScruple ELSE it.PriScruple END
                  AND (n.BarCode = '' OR b.BarCode = n.BarCode)
                ORDER BY b.Priority, b.RecNo
                LIMIT 1) bc ON true
          LEFT JOIN LATERAL (
               SELECT array_agg(g.RecNo ORDER BY g.RecNo) AS Keys
                 FROM Sal.Tbl_GroupCustomer g
                WHERE n.GroupName <> '*' AND g.Company = p_company AND g.IndexKind = 1
                  AND btrim(g.GroupName) = n.GroupName) gr ON true
          LEFT JOIN LATERAL (
               SELECT array_agg(k.RecNo ORDER BY k.RecNo) AS Keys
                 FROM Sal.View_DefineCustomer k
                WHERE n.CustomerName <> '*' AND k.Company = p_company AND btrim(k.CustomerName) = n.CustomerName) cu
            ON true),
    judged AS (
        SELECT r.*,
               CASE WHEN r.ObjectCode = '' THEN ' کد کالا وارد نشده '
                    WHEN r.Kind = '' THEN ' نوع خدمات وارد نشده'
                    WHEN NOT v_store AND r.LowText = '' THEN ' از مقدار وارد نشده است'
                    WHEN NOT v_store AND r.HighText = '' THEN ' تا مقدار وارد نشده است'
                    WHEN r.RateText = '' THEN ' فی وارد نشده است'
                    WHEN r.Kind NOT IN ('1', '2') THEN ' نوع خدمات نامعتبر است'
                    WHEN r.RefObject IS NULL AND r.Kind = '1' THEN ' کالا با کد "' || r.ObjectCode || '" یافت نشد'
                    WHEN r.RefObject IS NULL THEN ' خدمات با کد "' || r.ObjectCode || '" یافت نشد'
                    WHEN r.RefScruple IS NULL AND r.Kind = '1' THEN ' کالا واحد سنجش فرعی ندارد'
                    WHEN r.RefScruple IS NULL THEN ' برای خدمات واحد سنجش تعریف نشده است'
                    WHEN NOT v_store AND (r.Low IS NULL OR r.Low <= 0) THEN ' از مقدار نامعتبر است'
                    WHEN NOT v_store AND (r.High IS NULL OR r.High < r.Low) THEN ' تا مقدار نامعتبر است'
                    WHEN v_store AND r.LowText <> '' AND (r.Low IS NULL OR r.Low > 100) THEN ' درصد تخفیف نامعتبر است'
                    WHEN v_store AND r.HighText <> '' AND (r.High IS NULL OR r.High > 100) THEN ' درصد مالیات نامعتبر است'
                    WHEN r.Rate IS NULL OR r.Rate <= 0 THEN ' فی نامعتبر است'
                    WHEN r.TypePrice NOT IN ('1', '2') THEN ' نوع قیمت نامعتبر است'
                    WHEN r.Status NOT IN ('1', '2', '3') THEN ' وضعیت نامعتبر است'
                    WHEN r.Kind = '1' AND r.BarCode <> '' AND r.RNBarCode IS NULL
                        THEN ' بارکد "' || r.BarCode || '" برای این کالا و واحد سنجش یافت نشد'
                    WHEN r.GroupName <> '*' AND r.GroupKeys IS NULL
                        THEN ' گروه مشتری "' || r.GroupName || '" یافت نشد'
                    WHEN r.GroupName <> '*' AND cardinality(r.GroupKeys) > 1
                        THEN ' بیش از یک گروه مشتری با نام "' || r.GroupName || '" وجود دارد'
                    WHEN r.CustomerName <> '*' AND r.CustomerKeys IS NULL
                        THEN ' مشتری "' || r.CustomerName || '" یافت نشد'
                    WHEN r.CustomerName <> '*' AND cardinality(r.CustomerKeys) > 1
                        THEN ' بیش از یک مشتری با نام "' || r.CustomerName || '" وجود دارد'
               END AS Fault
          FROM resolved r),
    -- a range that overlaps an earlier accepted row's of the same item, unit, group and customer
    checked AS (
        SELECT j.*,
               coalesce(j.Fault,
                        (SELECT CASE WHEN v_store THEN ' کالا و واحد سنجش سطر ' || e.SheetRow || ' تکرار شده است'
                                     ELSE ' بازه مقدار با سطر ' || e.SheetRow || ' هم پوشانی دارد' END
                           FROM judged e
                          WHERE e.Fault IS NULL AND e.Ord < j.Ord AND e.Kind = j.Kind AND e.RefObject = j.RefObject
                            AND e.RefScruple = j.RefScruple
                            AND e.GroupKeys IS NOT DISTINCT FROM j.GroupKeys
                            AND e.CustomerKeys IS NOT DISTINCT FROM j.CustomerKeys
                            AND (v_store OR (e.Low <= j.High AND j.Low <= e.High))
                          ORDER BY e.Ord
                          LIMIT 1)) AS Refusal
          FROM judged j),
    written AS (
        INSERT INTO Sal.Tbl_TempSalePrice (Company, UserID, SessionPid, Row, DRecNo, KindOfService, RefObject, ObjectCode,
                                           ObjectName, RefScruple, ScrupleName, PriScruple, ForScruple, RefGroup,
                                           GroupName, RefCustomer, NameCustomer, LowQty, HighQty, Rate,
                                           IndexTypePrice, TypePrice, DIndexStatus, Status, UseRecNo, RNBarCode,
                                           BarCode, PricePercent, TechnicalSpecs)
        SELECT p_company, v_user, pg_backend_pid(), (row_number() OVER (ORDER BY c.Ord))::integer, 0, c.Kind::smallint, c.RefObject,
               c.ObjectCode, c.ObjectName, c.RefScruple, u.NameScruple, c.PriScruple, c.ForScruple,
               c.GroupKeys[1], CASE WHEN c.GroupKeys IS NOT NULL THEN left(c.GroupName, 100) END, c.CustomerKeys[1],
               CASE WHEN c.CustomerKeys IS NOT NULL THEN left(c.CustomerName, 100) END,
               CASE WHEN v_store THEN coalesce(c.Low, 0) ELSE c.Low END,
               CASE WHEN v_store THEN coalesce(c.High, 0) ELSE c.High END, c.Rate,
               c.TypePrice::smallint, CASE WHEN c.TypePrice = '1' THEN 'قطعي' ELSE 'غير قطعي' END,
               c.Status::smallint, CASE c.Status WHEN '2' THEN 'تاييد' WHEN '3' THEN 'ابطال' ELSE 'موقت' END, 0,
               c.RNBarCode, c.ResolvedBarCode, 0, c.TechnicalSpecs
          FROM checked c
          LEFT JOIN dbo.Tbl_Clr_DefineScruple u ON u.Company = p_company AND u.RecNo = c.RefScruple
         WHERE coalesce(p_apply, false) AND c.Refusal IS NULL
        RETURNING 1)
    SELECT c.SheetRow, 'در سطر ' || c.SheetRow || c.Refusal
      FROM checked c
     WHERE c.Refusal IS NOT NULL
     ORDER BY c.Ord;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_ImportSalePriceRows(integer, jsonb, boolean, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_ImportSalePriceRows(integer, jsonb, boolean, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_ImportSalePriceRows IS
    'Checks the rows of a price declaration workbook and, when asked, makes the accepted ones the user''s scratch rows of the new declaration, in one statement. Called by the declaration window''s import from Excel.';
