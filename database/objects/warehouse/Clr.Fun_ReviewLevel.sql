-- How a review level groups the movements m and names its groups: the key expression over m (and the item
-- o, its group link gl or its sale group link sg where the level needs them), the joins that reach the
-- key, and the code, name, technical specification and unit names of a group key K. Unknown levels are
-- refused.
CREATE OR REPLACE FUNCTION Clr.Fun_ReviewLevel(p_level text, OUT KeyText text, OUT Joins text,
                                               OUT Naming text)
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    Joins := '';
    CASE p_level
    WHEN 'Kind' THEN
        KeyText := 'left(o.CodeObject, $8)';
        Joins := ' JOIN Tbl_Clr_DefineObject o ON o.Company = $5 AND o.RecNo = m.RNObject';
        Naming := '(SELECT k.CodeKind::text FROM Tbl_Clr_DefineCellarKind k WHERE k.Company = $5 AND k.CodeKind = g.K LIMIT 1),'
               || ' (SELECT k.NameKind::text FROM Tbl_Clr_DefineCellarKind k WHERE k.Company = $5 AND k.CodeKind = g.K LIMIT 1),'
               || ' NULL::text, NULL::text, NULL::text';
    WHEN 'Object' THEN
        KeyText := 'm.RNObject';
        Naming := 'x.CodeObject::text, x.NameObject::text, x.TechnicalSpecs::text, u1.NameScruple::text,'
               || ' u2.NameScruple::text FROM g LEFT JOIN Tbl_Clr_DefineObject x ON x.Company = $5 AND x.RecNo = g.K'
               || ' LEFT JOIN Tbl_Clr_DefineScruple u1 ON u1.Company = $5 AND u1.RecNo = x.RNScruple'
               || ' LEFT JOIN Tbl_Clr_DefineScruple u2 ON u2.Company = $5 AND u2.RecNo = x.RNSecScruple';
    WHEN 'BarCode' THEN
        KeyText := 'm.RNBarCode';
        Naming := 'b.BarCode::text, x.NameObject::text, x.TechnicalSpecs::text, u1.NameScruple::text,'
               || ' u2.NameScruple::text FROM g LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = $5 AND b.RecNo = g.K'
               || ' LEFT JOIN Tbl_Clr_DefineObject x ON x.Company = $5 AND x.RecNo = b.RNObject'
               || ' LEFT JOIN Tbl_Clr_DefineScruple u1 ON u1.Company = $5 AND u1.RecNo = x.RNScruple'
               || ' LEFT JOIN Tbl_Clr_DefineScruple u2 ON u2.Company = $5 AND u2.RecNo = x.RNSecScruple';
    WHEN 'GObject' THEN
        Joins := ' JOIN Tbl_Clr_GroupObject gl ON gl.Company = $5 AND gl.RNObject = m.RNObject';
    WHEN 'SalGObject' THEN
        -- The sales module's goods groups: an item sits in one at most.
        Joins := ' JOIN Sal.Tbl_GroupObjectDetail sg ON sg.Company = $5 AND sg.RefObject = m.RNObject';
    WHEN 'Document' THEN
        KeyText := 'm.DIndexDocument';
        Naming := 'g.K::text, coalesce((SELECT s.NameKind FROM Tbl_Clr_SetupDocuments s WHERE s.Company = $5'
               || ' AND s.IndexKind = g.K LIMIT 1), Clr.Fun_DefaultKindName(g.K))::text, NULL::text, NULL::text,'
               || ' NULL::text FROM g';
    WHEN 'Cellar', 'Physical', 'Formal', 'CostCenter', 'Project' THEN
        NULL;
    ELSE
        RAISE EXCEPTION 'سطح % شناخته نیست', p_level USING ERRCODE = 'invalid_parameter_value';
    END CASE;
    IF p_level = 'Kind' THEN
        Naming := Naming || ' FROM g';
    END IF;
    -- The levels named by a code and a name of one table.
    IF p_level IN ('Cellar', 'Physical', 'GObject', 'SalGObject', 'Formal', 'CostCenter', 'Project') THEN
        SELECT l.KeyText, format('x.%I::text, x.%I::text, NULL::text, NULL::text, NULL::text'
                                 ' FROM g LEFT JOIN %s x ON x.Company = $5 AND x.RecNo = g.K',
                                 l.CodeName, l.NameName, l.TableName)
          INTO KeyText, Naming
          FROM (VALUES ('Cellar', 'm.DRNCellar', 'Tbl_Clr_DefineCellar', 'codecellar', 'namecellar'),
                       ('Physical', 'm.RNPhysical', 'Tbl_Clr_PhysicalPlace', 'codephysical', 'namephysical'),
                       ('GObject', 'gl.RNGroup', 'Tbl_Clr_DefineGroupObject', 'codegroup', 'namegroup'),
                       ('SalGObject', 'sg.RefGroup', 'Sal.Tbl_GroupObject', 'groupcode', 'groupname'),
                       ('Formal', 'm.RNDFormal', 'View_Acc_ListFormal', 'codeformal', 'nameformal'),
                       ('CostCenter', 'm.RNDCostCenter', 'Tbl_Acc_DefineCostCenter', 'codecostcenter',
                        'namecostcenter'),
                       ('Project', 'm.RNDProject', 'Tbl_Acc_DefineProject', 'codeproject', 'nameproject'))
               AS l(Level, KeyText, TableName, CodeName, NameName)
         WHERE l.Level = p_level;
    END IF;
END $$;
COMMENT ON FUNCTION Clr.Fun_ReviewLevel IS
    'Grouping key, joins and naming of a stock review level. Called by Clr.Fun_CellarPerusal.';
