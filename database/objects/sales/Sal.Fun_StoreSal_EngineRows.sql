-- The sold rows of an older shop sale (gift rows passed over) as the sales' factor evaluation
-- (Sal.SP_BelongTODetailDocument) takes them, keyed by Radif. Shared by the sale's amount and quantity factors.
CREATE OR REPLACE FUNCTION Sal.Fun_StoreSal_EngineRows(p_company integer, p_recno integer)
RETURNS jsonb LANGUAGE sql STABLE SET search_path = Sal, dbo, Main, pg_temp AS $$
    SELECT coalesce(jsonb_agg(jsonb_build_object(
               'Key', l.Radif, 'Row', l.Radif, 'Kind', l.ItemKind + 1, 'Object', l.RNObject, 'Scruple', l.RNScruple,
               'PriScruple', coalesce(o.RNScruple, v.RNScruple, l.RNScruple), 'ForScruple', o.RNSecScruple,
               'Qty', l.Qty,
               'PriQty', CASE WHEN o.RNSecScruple IS NOT NULL AND l.RNScruple = o.RNSecScruple
                              THEN round(l.Qty * o.Each / nullif(o.Equal, 0), 3) ELSE l.Qty END,
               'ForQty', CASE WHEN o.RNSecScruple IS NULL THEN 0 WHEN l.RNScruple = o.RNSecScruple THEN l.Qty
                              ELSE round(l.Qty * o.Equal / nullif(o.Each, 0), 3) END,
               'Rate', l.Rate) ORDER BY l.Radif), '[]')
      FROM Sal.Tbl_StoreSal_List l
      LEFT JOIN Tbl_Clr_DefineObject o ON l.ItemKind = 0 AND o.Company = l.Company AND o.RecNo = l.RNObject
      LEFT JOIN Sal.Tbl_DefineService v ON l.ItemKind = 1 AND v.Company = l.Company AND v.RecNo = l.RNObject
     WHERE l.Company = p_company AND l.RefRecNo = p_recno AND NOT l.IsGift
$$;
REVOKE ALL ON FUNCTION Sal.Fun_StoreSal_EngineRows(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_StoreSal_EngineRows(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_StoreSal_EngineRows IS
    'An older shop sale''s sold rows as the factor evaluation takes them. Called by Sal.Fun_StoreSal_Factors and Sal.Fun_StoreSal_QtyGifts.';
