-- The purchase review: purchases (kinds 1013, 1014, 1167-1170) and returns (1091, 1092) of the priced rows
-- of dbo.Fun_Buy_PerusalRows, summed per kind (1 goods, 2 services) and member of one level: 'Object' the
-- item or service, 'GObject' its group (a member of several groups counts in each; rows of no group make
-- one line without a key), 'DFormal' the row's seller, 'Formal' the header's requester, 'CostCenter',
-- 'Project'. At the group level the path's group choices name the parent groups whose subgroups are listed;
-- elsewhere they take their members. With p_valuta a line per currency as well.
DROP FUNCTION IF EXISTS dbo.SP_Buy_BuyPerusal(text, text[], integer[], integer[], integer[], varchar, varchar,
                                              integer, integer, boolean, integer);
CREATE FUNCTION dbo.SP_Buy_BuyPerusal(p_level text, p_path_levels text[], p_path_keys integer[],
                                      p_path_kinds integer[], p_kinds integer[], p_start varchar, p_end varchar,
                                      p_selected integer DEFAULT 0, p_tax integer DEFAULT 0,
                                      p_valuta boolean DEFAULT false, p_company integer DEFAULT NULL)
RETURNS TABLE (RecNo integer, Code text, Name text, ScrupleName text, KindOfService integer, KindName text,
               PriQty numeric, ForQty numeric, Amount numeric, Discount numeric, CostOther numeric,
               CostCarry numeric, Total numeric, Tax numeric, Toll numeric, RePriQty numeric, ReForQty numeric,
               ReAmount numeric, NetPriQty numeric, NetForQty numeric, NetAmount numeric, TotalValuta numeric,
               ValutaName text, RefValuta integer)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_levels text[] := coalesce(p_path_levels, '{}');
    v_keys integer[] := coalesce(p_path_keys, '{}');
    v_kinds integer[] := coalesce(p_path_kinds, '{}');
    v_parents integer[];
    v_parent_kinds integer[];
BEGIN
    IF p_level IS NULL OR p_level NOT IN ('Object', 'GObject', 'DFormal', 'Formal', 'CostCenter', 'Project') THEN
        RAISE EXCEPTION 'سطح گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_level = 'GObject' AND cardinality(v_levels) = cardinality(v_keys)
       AND cardinality(v_levels) = cardinality(v_kinds) THEN
        SELECT array_agg(k) FILTER (WHERE l = 'GObject'), array_agg(t) FILTER (WHERE l = 'GObject'),
               coalesce(array_agg(l) FILTER (WHERE l <> 'GObject'), '{}'),
               coalesce(array_agg(k) FILTER (WHERE l <> 'GObject'), '{}'),
               coalesce(array_agg(t) FILTER (WHERE l <> 'GObject'), '{}')
          INTO v_parents, v_parent_kinds, v_levels, v_keys, v_kinds
          FROM unnest(v_levels, v_keys, v_kinds) AS c(l, k, t);
    END IF;
    RETURN QUERY
    WITH r AS (
        SELECT x.*, x.IndexDocument IN (1013, 1014, 1167, 1168, 1169, 1170) AS P,
               x.IndexDocument IN (1091, 1092) AS R
          FROM dbo.Fun_Buy_PerusalRows(v_levels, v_keys, v_kinds, p_kinds, p_start, p_end, p_selected, p_tax,
                                       p_company) x),
    k AS (
        SELECT r.*, CASE p_level WHEN 'Object' THEN r.RNService WHEN 'DFormal' THEN r.RNDFormal
                                 WHEN 'Formal' THEN r.RNFormal WHEN 'CostCenter' THEN r.RNDCostCenter
                                 WHEN 'Project' THEN r.RNDProject END AS LevelKey
          FROM r WHERE p_level <> 'GObject'
        UNION ALL
        SELECT r.*, g.RecNo
          FROM r
          LEFT JOIN dbo.View_ClrBuy_GroupServiceObject g
            ON g.Company = r.Company AND g.KindOfService = r.KindOfService AND g.RefService = r.RNService
           AND g.RecNo > 0
         WHERE p_level = 'GObject'
           AND (v_parents IS NULL
                OR EXISTS (SELECT 1 FROM unnest(v_parents, v_parent_kinds) c(pk, pt)
                            WHERE c.pk = g.RNChild AND c.pt IN (0, g.KindOfService)))),
    s AS (
        SELECT k.Company AS Co, k.KindOfService AS Kind, k.LevelKey,
               CASE WHEN p_valuta THEN k.RefValuta END AS Valuta,
               sum(k.PriValue) FILTER (WHERE k.P) AS PriQty, sum(k.ForValue) FILTER (WHERE k.P) AS ForQty,
               round(sum(k.TotFactor) FILTER (WHERE k.P)) AS Amount,
               sum(k.Discount) FILTER (WHERE k.P) AS Discount, sum(k.Other) FILTER (WHERE k.P) AS CostOther,
               sum(k.CostCarry) FILTER (WHERE k.P) AS CostCarry, sum(k.RialTax) FILTER (WHERE k.P) AS Tax,
               sum(k.RialToll) FILTER (WHERE k.P) AS Toll,
               sum(k.PriValue) FILTER (WHERE k.R) AS RePriQty, sum(k.ForValue) FILTER (WHERE k.R) AS ReForQty,
               -- A return with no base document gives back its invoice amount, one on a base the change.
               sum(CASE WHEN k.IndexBase = 1000 THEN k.TotFactor ELSE k.Tot END) FILTER (WHERE k.R)
                   AS ReAmount,
               sum(k.TotValuta) AS TotalValuta
          FROM k
         GROUP BY 1, 2, 3, 4)
    SELECT s.LevelKey, n.Code, n.Name, n.Unit, s.Kind, CASE WHEN s.Kind = 2 THEN 'خدمت' ELSE 'کالا' END,
           coalesce(s.PriQty, 0), coalesce(s.ForQty, 0), coalesce(s.Amount, 0), coalesce(s.Discount, 0),
           coalesce(s.CostOther, 0), coalesce(s.CostCarry, 0),
           coalesce(s.Amount, 0) - coalesce(s.Discount, 0) + coalesce(s.CostOther, 0) + coalesce(s.CostCarry, 0),
           coalesce(s.Tax, 0), coalesce(s.Toll, 0), coalesce(s.RePriQty, 0), coalesce(s.ReForQty, 0),
           coalesce(s.ReAmount, 0), coalesce(s.PriQty, 0) - coalesce(s.RePriQty, 0),
           coalesce(s.ForQty, 0) - coalesce(s.ReForQty, 0),
           coalesce(s.Amount, 0) - coalesce(s.Discount, 0) + coalesce(s.CostOther, 0) + coalesce(s.CostCarry, 0)
               + coalesce(s.Tax, 0) + coalesce(s.Toll, 0) - coalesce(s.ReAmount, 0),
           CASE WHEN p_valuta THEN coalesce(s.TotalValuta, 0) ELSE 0 END,
           CASE WHEN p_valuta THEN (SELECT v.NameValuta::text FROM Tbl_Acc_DefineValuta v
                                     WHERE v.Company = s.Co AND v.RecNo = s.Valuta LIMIT 1) ELSE '' END,
           s.Valuta
      FROM s
      LEFT JOIN LATERAL (
          SELECT o.CodeObject::text AS Code, o.NameObject::text AS Name, o.NameScruple::text AS Unit
            FROM Sal.View_ObjectsAndServicesNew o
           WHERE p_level = 'Object' AND o.Company = s.Co AND o.RecNo = s.LevelKey AND o.KindOfService = s.Kind
          UNION ALL
          SELECT g.GroupCode, g.GroupName, ''
            FROM (SELECT DISTINCT ON (g.RecNo) g.GroupCode, g.GroupName FROM dbo.View_ClrBuy_GroupServiceObject g
                   WHERE p_level = 'GObject' AND g.Company = s.Co AND g.RecNo = s.LevelKey
                     AND g.KindOfService = s.Kind) g
          UNION ALL
          SELECT f.CodeFormal::text, f.NameFormal::text, ''
            FROM dbo.View_Acc_ListFormal f
           WHERE p_level IN ('DFormal', 'Formal') AND f.Company = s.Co AND f.RecNo = s.LevelKey
          UNION ALL
          SELECT c.CodeCostCenter::text, c.NameCostCenter::text, ''
            FROM Tbl_Acc_DefineCostCenter c
           WHERE p_level = 'CostCenter' AND c.Company = s.Co AND c.RecNo = s.LevelKey
          UNION ALL
          SELECT j.CodeProject::text, j.NameProject::text, ''
            FROM Tbl_Acc_DefineProject j
           WHERE p_level = 'Project' AND j.Company = s.Co AND j.RecNo = s.LevelKey
          LIMIT 1) n ON true
     ORDER BY s.Kind, n.Code NULLS LAST, s.LevelKey, s.Valuta NULLS FIRST;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_BuyPerusal(text, text[], integer[], integer[], integer[], varchar, varchar,
                                             integer, integer, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_BuyPerusal(text, text[], integer[], integer[], integer[], varchar, varchar,
                                                integer, integer, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_BuyPerusal IS
    'The purchase review: purchases and returns per member of one level under a drill-down path, as the session user may see them. Called by TForm_Buy_BuyPerusal.';
