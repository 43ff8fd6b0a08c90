-- The purchase review: purchases (kinds 1013, 1014, 1167-1170) and returns (1091, 1092) of the priced rows,
-- summed by dbo.Fun_Buy_PerusalSums under the reader's rights per kind (1 goods, 2 services) and member of
-- one level: 'Object' the item or service, 'GObject' its group (a member of several groups counts in each;
-- rows of no group make one line without a key), 'DFormal' the row's seller, 'Formal' the header's
-- requester, 'CostCenter', 'Project'. At the group level the path's group choices name the parent groups
-- whose subgroups are listed; elsewhere they take their members. With p_valuta a line per currency as well.
-- The members' names are read as the user.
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
BEGIN
    RETURN QUERY
    WITH s AS (
        SELECT x.Company AS Co, x.KindOfService AS Kind, x.* FROM dbo.Fun_Buy_PerusalSums(p_level, p_path_levels,
            p_path_keys, p_path_kinds, p_kinds, p_start, p_end, p_selected, p_tax, p_valuta, p_company) x)
    SELECT s.LevelKey, n.Code, n.Name, n.Unit, s.Kind, CASE WHEN s.Kind = 2 THEN 'خدمت' ELSE 'کالا' END,
           s.PriQty, s.ForQty, s.Amount, s.Discount, s.CostOther, s.CostCarry,
           s.Amount - s.Discount + s.CostOther + s.CostCarry, s.Tax, s.Toll, s.RePriQty, s.ReForQty, s.ReAmount,
           s.PriQty - s.RePriQty, s.ForQty - s.ReForQty,
           s.Amount - s.Discount + s.CostOther + s.CostCarry + s.Tax + s.Toll - s.ReAmount, s.TotalValuta,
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
