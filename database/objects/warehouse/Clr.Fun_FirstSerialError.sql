-- The first failing serial or attribute check of a warehouse document's rows being saved
-- (pg_temp.Tmp_Clr_Lines): the row, code 107 and the message; no row when every row passes. A row's serials
-- are those the save will keep: its ticked scratch serials when the user has scratch serials for it, else its
-- stored ones. Tests per row, in this order:
-- - an item whose group has a serial (1) or barcode (2) structure in force needs a serial (kinds 1002-1160;
--   a barcode also in kinds 1001 and 1170);
-- - receipts (1001-1045) do not carry one serial twice, nor a piece in stock already;
-- - issues (1081-1133) take a piece whose stock is exactly 1, a barcode whose stock is at least 1;
-- - an item whose group controls the stock of an attribute needs the compulsory attribute text (kinds
--   1001-1160, 1170); an issue (1081-1160, 1170) takes no more than the stock of that text in the warehouse
--   and place up to the document's date; a receipt (1001-1080) of a group with a barcode attribute does not
--   repeat a text in stock.
-- Each serial's stock leaves out the row's own stored serials, the attribute stock this document's rows, so
-- that saving a document again passes as saving it new.
CREATE OR REPLACE FUNCTION Clr.Fun_FirstSerialError(p_company integer, p_user integer, p_recno integer,
                                                    p_kind integer, p_cellar integer, p_fiscal_year text,
                                                    p_document_date text)
RETURNS TABLE (Line integer, Code integer, Message text)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    -- A company that keeps no serial structure in force and no attribute stock has nothing to check here.
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineSerialBarcode b
                    WHERE b.Company = p_company AND b.IsActive = 1 AND b.CreateDate <= p_document_date)
       AND NOT EXISTS (SELECT 1 FROM Clr.Tbl_DefineGroupObjectSpec c
                        WHERE c.Company = p_company AND c.SpecType = 2 AND c.ControlStock = 1) THEN
        RETURN;
    END IF;
    RETURN QUERY
    WITH x AS (
        SELECT l.Line, l.AutoNumber, l.DRecNo, l.RNObject, l.PriValue, coalesce(l.RNPhysical, 0) AS RNPhysical,
               coalesce(btrim(l.SerialObject), '') AS Attribute, o.NameObject, s.Kind AS Structure,
               sp.Compulsory, sp.ControlStock, sp.BarCode,
               EXISTS (SELECT 1 FROM Tbl_Clr_TempSerialObject t
                        WHERE t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 1
                          AND t.RefDRecNo = l.AutoNumber) AS Scratch
          FROM pg_temp.Tmp_Clr_Lines l
          JOIN Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = l.RNObject
          JOIN LATERAL (SELECT g.RNGroup FROM Tbl_Clr_GroupObject g
                         WHERE g.Company = p_company AND g.RNObject = l.RNObject LIMIT 1) g ON true
          LEFT JOIN LATERAL (SELECT b.Kind FROM Tbl_Clr_DefineSerialBarcode b
                              WHERE b.Company = p_company AND b.RNGroup = g.RNGroup AND b.IsActive = 1
                                AND b.CreateDate <= p_document_date
                              ORDER BY b.CreateDate DESC, b.RowId DESC LIMIT 1) s ON true
          LEFT JOIN LATERAL (SELECT bool_or(c.IsCompulsory = 1) AS Compulsory, bool_or(c.ControlStock = 1) AS ControlStock,
                                    bool_or(c.IsBarCode = 1) AS BarCode
                               FROM Clr.Tbl_DefineGroupObjectSpec c
                              WHERE c.Company = p_company AND c.RNGroup = g.RNGroup AND c.SpecType = 2) sp ON true
         WHERE l.KindOfService <> 2 AND (s.Kind IS NOT NULL OR sp.ControlStock)),
    chosen AS (
        SELECT x.Line, x.DRecNo, x.RNObject, t.SerialFix, t.SerialCounter
          FROM x JOIN Tbl_Clr_TempSerialObject t
                   ON t.Company = p_company AND t.UserID = p_user AND t.TagSystem = 1 AND t.RefDRecNo = x.AutoNumber
                  AND t.RNObject = x.RNObject AND t.Selected = 1
         WHERE x.Scratch AND x.Structure IS NOT NULL
        UNION ALL
        SELECT x.Line, x.DRecNo, x.RNObject, s.SerialFix, s.SerialCounter
          FROM x JOIN Tbl_Clr_SerialObject s
                   ON s.Company = p_company AND s.TagSystem = 1 AND s.RefDRecNoClr = x.DRecNo AND s.RNObject = x.RNObject
         WHERE NOT x.Scratch AND x.DRecNo > 0 AND x.Structure IS NOT NULL),
    stock AS (
        SELECT c.Line, c.SerialFix, c.SerialCounter,
               count(*) OVER (PARTITION BY c.RNObject, c.SerialFix, c.SerialCounter) AS Times,
               coalesce((SELECT k.Qty FROM Clr.Tbl_SerialStock k
                          WHERE k.Company = p_company AND k.RNObject = c.RNObject AND k.SerialFix = c.SerialFix
                            AND k.SerialCounter = c.SerialCounter AND k.RNCellar = 0), 0)
               - coalesce((SELECT sum(s.Direction * s.Qty) FROM Tbl_Clr_SerialObject s
                            WHERE s.Company = p_company AND s.TagSystem = 1 AND s.RefDRecNoClr = c.DRecNo
                              AND s.RNObject = c.RNObject AND s.SerialFix = c.SerialFix
                              AND s.SerialCounter = c.SerialCounter), 0) AS Qty
          FROM chosen c),
    attribute AS (
        SELECT x.Line, x.DRecNo > 0 AS Stored, x.Attribute, x.PriValue,
               round(coalesce((SELECT sum(Clr.Fun_KindDirection(d.DIndexDocument) * d.PriValue)
                                 FROM Tbl_Clr_DetailDocument d
                                WHERE d.Company = p_company AND d.RNObject = x.RNObject AND d.DRNCellar = p_cellar
                                  AND coalesce(d.RNPhysical, 0) = x.RNPhysical AND d.DFiscalYear = p_fiscal_year
                                  AND d.DDocumentDate <= p_document_date AND d.RefRecNo <> p_recno
                                  AND btrim(d.SerialObject) = x.Attribute), 0), 3) AS Qty
          FROM x
         WHERE x.ControlStock AND x.Structure IS DISTINCT FROM 2 AND x.Attribute <> ''
           AND (p_kind BETWEEN 1081 AND 1160 OR p_kind = 1170 OR (p_kind BETWEEN 1001 AND 1080 AND x.BarCode))),
    failed AS (
        SELECT x.Line, 1 AS Step, '  کالای "' || x.NameObject || '" نمی تواند بدون '
                                  || CASE x.Structure WHEN 1 THEN 'سریال' ELSE 'بارکد' END || ' ثبت شود' AS Message
          FROM x
         WHERE x.Structure IS NOT NULL AND p_kind BETWEEN 1002 AND 1160
           AND NOT EXISTS (SELECT 1 FROM chosen c WHERE c.Line = x.Line)
        UNION ALL
        SELECT x.Line, 2, ' کالای سریال "' || x.NameObject || '"' || E'\n' || ' بدون سریال نمی تواند ثبت شود"'
          FROM x
         WHERE x.Structure = 2 AND p_kind IN (1001, 1170) AND NOT EXISTS (SELECT 1 FROM chosen c WHERE c.Line = x.Line)
        UNION ALL
        SELECT s.Line, 3, ' سریالهای انتخابی کالای "' || x.NameObject || '"'
                          || CASE WHEN s.Times > 1 THEN ' تکراری می باشد' ELSE ' در سیستم موجود است' END
          FROM stock s JOIN x ON x.Line = s.Line
         WHERE p_kind BETWEEN 1001 AND 1045 AND (s.Times > 1 OR (x.Structure = 1 AND s.Qty > 0))
        UNION ALL
        SELECT s.Line, 4, ' سریالهای انتخابی کالای "' || x.NameObject || '" در سیستم موجود نیست'
          FROM stock s JOIN x ON x.Line = s.Line
         WHERE p_kind BETWEEN 1081 AND 1133 AND CASE x.Structure WHEN 1 THEN s.Qty <> 1 ELSE s.Qty < 1 END
        UNION ALL
        SELECT x.Line, 5, ' کالای ویزگی پذیر "' || x.NameObject || '"' || E'\n' || ' بدون ویژگی نمی تواند ثبت شود"'
          FROM x
         WHERE x.ControlStock AND x.Compulsory AND x.Structure IS DISTINCT FROM 2 AND x.Attribute = ''
           AND (p_kind BETWEEN 1001 AND 1160 OR p_kind = 1170)
        UNION ALL
        SELECT a.Line, 6, CASE WHEN a.Stored THEN 'با اعمال تغییرات ' ELSE '' END || 'موجودی کالای"' || x.NameObject
                          || '" در انبار "' || coalesce((SELECT c.NameCellar FROM Tbl_Clr_DefineCellar c
                                                          WHERE c.Company = p_company AND c.RecNo = p_cellar), '')
                          || '"' || E'\n' || ' با ویژگی های "' || a.Attribute || '"در تاریخ  ' || p_document_date
                          || 'برابر منفی ' || trim_scale(a.PriValue - a.Qty)::text || ' عدد می شود!'
          FROM attribute a JOIN x ON x.Line = a.Line
         WHERE (p_kind BETWEEN 1081 AND 1160 OR p_kind = 1170) AND a.PriValue > a.Qty
        UNION ALL
        SELECT a.Line, 7, ' کالای بارکد پذیر "' || x.NameObject || '"' || E'\n' || ' با ویژگی های "' || a.Attribute
                          || 'در تاریخ  ' || p_document_date || '" در انبار "'
                          || coalesce((SELECT c.NameCellar FROM Tbl_Clr_DefineCellar c
                                        WHERE c.Company = p_company AND c.RecNo = p_cellar), '') || '" موجود می باشد'
          FROM attribute a JOIN x ON x.Line = a.Line
         WHERE p_kind BETWEEN 1001 AND 1080 AND NOT a.Stored AND a.Qty = 1)
    SELECT f.Line, 107, f.Message FROM failed f ORDER BY f.Line, f.Step LIMIT 1;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_FirstSerialError(integer, integer, integer, integer, integer, text, text) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_FirstSerialError IS
    'The first failing serial or attribute check of a warehouse document''s rows. Called by dbo.SP_Clr_SaveDocument.';
