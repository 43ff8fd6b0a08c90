-- The item list of the session's company: items of one inventory kind (their code begins with its code) or
-- of every kind ('%%' or empty), and, while the session's user has items picked for printing
-- (Tbl_Clr_TempListRecNo), only those. Beside the item's columns: its kind, units, the barcodes of one
-- priority for each unit, its first physical place, its warehouse group (code, title and path) and texts for
-- its state and goods type. Company and user are the session's own (the installation's role names the
-- company). A plain SQL function, so that a caller's paging (key range, LIMIT) reaches the item table's
-- index and the columns beside are read for the rows fetched only.
DROP FUNCTION IF EXISTS Clr.SP_Objects(integer, integer, integer, text);
CREATE OR REPLACE FUNCTION Clr.SP_Objects(p_company integer, p_lenkind integer, p_priority integer, p_kind text)
RETURNS TABLE (RecNo integer, Company integer, CodeObject varchar, NameObject varchar, LatinNameObject varchar,
               TechnicalSpecs varchar, RNScruple integer, RNSecScruple integer, Each numeric, Equal numeric,
               ActiveTolerance smallint, Tolerance smallint, ToleranceOut smallint, MinBacklog integer,
               MaxBacklog integer, AceOrdered integer, AmountOrdered integer, AceNick integer, Active smallint,
               ActivePrDate smallint, ActiveExDate smallint, Serial smallint, StylePrice smallint,
               Standard smallint, DesObject varchar, CodeSpecialObject varchar, NationalCode varchar,
               TTMS_GoodsType integer, Length double precision, Width double precision, Height double precision,
               Scale double precision, RefMaster integer, RegistryKey integer, CodeKind varchar, NameKind varchar,
               NameScruple varchar, NameSecondScruple varchar, BarCode varchar, SecBarCode varchar,
               NamePhysical varchar, CodeGroupCellar varchar, RouterObject text, GroupObjectCellar varchar,
               SActive text, GoodsTypeName text, HavePic boolean)
LANGUAGE sql STABLE AS $$
    SELECT o.RecNo, o.Company, o.CodeObject, o.NameObject, o.LatinNameObject, o.TechnicalSpecs, o.RNScruple,
           o.RNSecScruple, o.Each, o.Equal, o.ActiveTolerance, o.Tolerance, o.ToleranceOut, o.MinBacklog,
           o.MaxBacklog, o.AceOrdered, o.AmountOrdered, o.AceNick, o.Active, o.ActivePrDate, o.ActiveExDate,
           o.Serial, o.StylePrice, o.Standard, o.DesObject, o.CodeSpecialObject, o.NationalCode, o.TTMS_GoodsType,
           o.Length, o.Width, o.Height, o.Scale, o.RefMaster, o.RegistryKey,
           k.CodeKind, k.NameKind, s1.NameScruple, s2.NameScruple,
           (SELECT b.BarCode FROM dbo.Tbl_Clr_ObjectBarCode b WHERE b.Company = o.Company AND b.RNObject = o.RecNo
               AND b.RNScruple = o.RNScruple AND b.Priority = p_priority ORDER BY b.RecNo LIMIT 1),
           (SELECT b.BarCode FROM dbo.Tbl_Clr_ObjectBarCode b WHERE b.Company = o.Company AND b.RNObject = o.RecNo
               AND b.RNScruple = o.RNSecScruple AND b.Priority = p_priority ORDER BY b.RecNo LIMIT 1),
           (SELECT p.NamePhysical FROM dbo.Tbl_Clr_PhysicalPlaceObject po
              JOIN dbo.Tbl_Clr_PhysicalPlace p ON p.Company = po.Company AND p.RecNo = po.RNPhysical
             WHERE po.Company = o.Company AND po.RNObject = o.RecNo ORDER BY po.RecNo LIMIT 1),
           g.CodeGroup,
           -- The path's titles from the root down, as dbo.Fun_Clr_Router gives them (installed after this file).
           (SELECT string_agg(n.NameGroup, '->' ORDER BY r.ord)
              FROM regexp_matches(coalesce(g.Router, ''), '\{(\d+)\}', 'g') WITH ORDINALITY AS r(m, ord)
              JOIN dbo.Tbl_Clr_DefineGroupObject n ON n.Company = o.Company AND n.RecNo = r.m[1]::integer),
           g.NameGroup,
           CASE o.Active WHEN 1 THEN 'فعال' ELSE 'غير فعال' END,
           (ARRAY['دارو', 'دخانیات', 'موبایل', 'لوازم خانگی برقی', 'قطعات مصرفی و یدکی وسایل نقلیه',
                  'فراورده ها و مشتقات نفتی و گازی و پتروشیمی', 'طلا اععم از شمش ، مسکوکات و مصنوعات زینتی',
                  'منسوجات و پوشاک', 'اسباب بازی', 'دام زنده ، گوشت سفید و قرمز',
                  'محصولات اساسی کشاورزی (گندم ، برنج ، جو ، ذرت ، دانه های روغنی ، کنجاله ، روغن ، شکر و کودهای شیمیایی ، سموم و بذر)',
                  'سایر کالاها'])[o.TTMS_GoodsType],
           EXISTS (SELECT 1 FROM dbo.Tbl_Clr_PictureObject pic WHERE pic.Company = o.Company
                      AND pic.RNObject = o.RecNo AND length(pic.Picture) > 0)
      FROM dbo.Tbl_Clr_DefineObject o
      LEFT JOIN dbo.Tbl_Clr_DefineCellarKind k ON k.Company = o.Company AND k.CodeKind = left(o.CodeObject, p_lenkind)
      LEFT JOIN dbo.Tbl_Clr_DefineScruple s1 ON s1.Company = o.Company AND s1.RecNo = o.RNScruple
      LEFT JOIN dbo.Tbl_Clr_DefineScruple s2 ON s2.Company = o.Company AND s2.RecNo = o.RNSecScruple
      LEFT JOIN LATERAL (SELECT d.CodeGroup, d.NameGroup, d.Router FROM dbo.Tbl_Clr_GroupObject m
                           JOIN dbo.Tbl_Clr_DefineGroupObject d ON d.Company = m.Company AND d.RecNo = m.RNGroup
                          WHERE m.Company = o.Company AND m.RNObject = o.RecNo ORDER BY m.RecNo LIMIT 1) g ON true
     WHERE o.Company = p_company AND (p_company = Main.Fun_SessionCompany() OR Main.Fun_IsInstallationRole())
       AND (coalesce(p_kind, '') IN ('', '%%') OR left(o.CodeObject, length(p_kind)) = p_kind)
       AND (NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_TempListRecNo t
                         WHERE t.Company = o.Company AND t.UserID = Main.Fun_SessionUserID(o.Company))
            OR EXISTS (SELECT 1 FROM dbo.Tbl_Clr_TempListRecNo t
                        WHERE t.Company = o.Company AND t.UserID = Main.Fun_SessionUserID(o.Company)
                          AND t.RecNo = o.RecNo))
$$;

GRANT EXECUTE ON FUNCTION Clr.SP_Objects(integer, integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_Objects IS
    'The item list of the session''s company for one inventory kind or all, with the barcodes of one priority. Read by TForm_Clr_DefineObject.';
