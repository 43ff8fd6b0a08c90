-- The items as the pivot report's source (report 12): one row per item with a main unit, physical place,
-- attribute value and main-unit barcode, with its stock limits, its stock in the warehouses the user may
-- view and its last purchase rate (the card value over the quantity of its purchases, 1002 and 1003, on
-- its latest purchase date, of any year, in the warehouses whose prices the user may see), and once more per
-- node under the roots of its product trees: the component's code and name, the tree's making method and
-- the node's consumption with its waste. Not dated: the period is taken and left. Needs right 1384;
-- company from the session.
DROP FUNCTION IF EXISTS Clr.Fun_PivotObjects(varchar, varchar);
CREATE FUNCTION Clr.Fun_PivotObjects(p_start varchar, p_end varchar)
RETURNS TABLE (CodeObject varchar, NameObject varchar, NameScruple varchar, BarCode varchar,
               NamePhysical varchar, Measure varchar, NameSecScruple varchar, TechnicalSpecs varchar,
               State varchar, Technique varchar, LatinName varchar, StyleName varchar, SpecialName varchar,
               SpecialValue varchar, MaxBacklog numeric, MinBacklog numeric, AceOrdered numeric,
               AmountOrdered numeric, AceNick numeric, Debris numeric, LastRate numeric, Rows integer,
               BomCode varchar, BomName varchar, MethodsTitle varchar, BomConsumption numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Clr.Fun_ReviewContext(p_start, p_end, true, 1384, Main.Fun_SessionCompany());
    v_priced integer[] := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('Show_Pricing', v_ctx.Company) c);
BEGIN
    RETURN QUERY
    WITH st AS (
        SELECT i.RNObject, sum(i.PriValue) AS Qty FROM Clr.View_InventoryObject i
         WHERE i.Company = v_ctx.Company AND i.RNCellar = ANY (v_ctx.Cellars) GROUP BY i.RNObject),
    buy AS (
        SELECT DISTINCT ON (c.RNObject) c.RNObject,
               CASE WHEN sum(c.PriValue) <> 0 THEN round(sum(c.Tot) / sum(c.PriValue), 0) ELSE 0 END AS Rate
          FROM Tbl_Clr_CardexObject c
         WHERE c.Company = v_ctx.Company AND c.IndexDocument IN (1002, 1003) AND c.RNCellar = ANY (v_priced)
         GROUP BY c.RNObject, c.DocumentDate
         ORDER BY c.RNObject, c.DocumentDate COLLATE "C" DESC)
    SELECT o.CodeObject::varchar, o.NameObject::varchar, s.NameScruple::varchar, b.BarCode::varchar,
           ph.NamePhysical::varchar,
           (CASE s2.IndexMeasure WHEN 0 THEN 'متراژ' WHEN 1 THEN 'شمارش' WHEN 2 THEN 'حجم' WHEN 3 THEN 'وزن'
                                 ELSE 'ساير' END)::varchar,
           s2.NameScruple::varchar, o.TechnicalSpecs::varchar,
           (CASE WHEN o.Active = 1 THEN 'فعال' ELSE 'غیر فعال' END)::varchar,
           (CASE WHEN o.Standard = 1 THEN 'استاندارد' ELSE 'غیراستاندارد' END)::varchar, o.LatinNameObject::varchar,
           (CASE o.StylePrice WHEN 1 THEN 'ميانگين موزون متحرک' WHEN 2 THEN 'FIFO' WHEN 3 THEN 'شناسايي ويژه' END)::varchar,
           ds.SpecialName::varchar, os.ComponentValue::varchar,
           o.MaxBacklog::numeric, o.MinBacklog::numeric, o.AceOrdered::numeric, o.AmountOrdered::numeric,
           o.AceNick::numeric, coalesce(st.Qty, 0), coalesce(buy.Rate, 0), 1, bom.CodeObject::varchar,
           bom.NameObject::varchar, bom.MethodsTitle::varchar, bom.Consumption
      FROM Tbl_Clr_DefineObject o
      JOIN Tbl_Clr_DefineScruple s ON s.Company = o.Company AND s.RecNo = o.RNScruple
      LEFT JOIN Tbl_Clr_DefineScruple s2 ON s2.Company = o.Company AND s2.RecNo = o.RNSecScruple
      LEFT JOIN Tbl_Clr_PhysicalPlaceObject po ON po.Company = o.Company AND po.RNObject = o.RecNo
      LEFT JOIN Tbl_Clr_PhysicalPlace ph ON ph.Company = o.Company AND ph.RecNo = po.RNPhysical
      -- An old-scheme attribute names its definition by the number after its "P".
      LEFT JOIN Clr.Tbl_ObjectSpecial os ON os.Company = o.Company AND os.RNObject = o.RecNo
      LEFT JOIN Clr.Tbl_DefineSpecial ds ON ds.Company = o.Company AND os.ComponentName ~ '^P[0-9]+$'
                                        AND ds.RecNo = substr(os.ComponentName, 2)::integer
      LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = o.Company AND b.RNObject = o.RecNo AND b.RNScruple = o.RNScruple
      LEFT JOIN st ON st.RNObject = o.RecNo
      LEFT JOIN buy ON buy.RNObject = o.RecNo
      LEFT JOIN LATERAL (
          SELECT c.CodeObject, c.NameObject, r.MethodsTitle,
                 n.ConSumption + n.ConSumption * coalesce(n.Overheadtime, 0) / 100.0 AS Consumption
            FROM Tbl_Por_NewProductTree r
            JOIN Tbl_Por_NewProductTree n ON n.Company = r.Company AND n.patch LIKE r.id::text || '\_%'
            LEFT JOIN Tbl_Clr_DefineObject c ON n.KindOfService = 1 AND c.Company = n.Company AND c.RecNo = n.RNObject
           WHERE r.Company = o.Company AND r.Parent = 0 AND r.RNObject = o.RecNo AND r.KindOfService = 1) bom ON true
     WHERE o.Company = v_ctx.Company;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PivotObjects(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_PivotObjects(varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_PivotObjects IS
    'Items with their places, attributes, barcodes, limits, stock and last purchase rate as the source of pivot report 12. Called by Main.Fun_PivotSums.';
