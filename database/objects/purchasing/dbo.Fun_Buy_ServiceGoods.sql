-- The goods a service purchase row's service consumes, by its product tree (the service's latest root of the
-- row's making method, or of any method when the row names none): one row per goods line under the root,
-- at the row's main quantity times the line's consumption, in the line's unit (Value), in the item's main
-- unit (PriQty) and in its second unit (ForQty, none when the item has no second one). InMain: the line's
-- unit is the item's main unit. The one count of the purchase invoice's service bases, offered
-- (dbo.Fun_Buy_ServiceBaseRows) and held by the save (Clr.SP_CheckBaseTakes).
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_ServiceGoods(p_company integer, p_drecno integer)
RETURNS TABLE (RNObject integer, RNScruple integer, Value numeric, PriQty numeric, ForQty numeric,
               InMain boolean)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT p.RNObject, coalesce(p.RNScruple, o.RNScruple), d.PriValue * p.ConSumption,
           CASE WHEN coalesce(p.RNScruple, o.RNScruple) = o.RNScruple THEN d.PriValue * p.ConSumption
                WHEN coalesce(o.Equal, 0) <> 0 THEN d.PriValue * p.ConSumption * o.Each / o.Equal
                ELSE d.PriValue * p.ConSumption END,
           CASE WHEN coalesce(o.RNSecScruple, 0) = 0 THEN NULL
                WHEN p.RNScruple = o.RNSecScruple THEN d.PriValue * p.ConSumption
                WHEN coalesce(o.Each, 0) <> 0 THEN d.PriValue * p.ConSumption * o.Equal / o.Each END,
           coalesce(p.RNScruple, o.RNScruple) = o.RNScruple
      FROM Tbl_Buy_DetailDocument d
      CROSS JOIN LATERAL (SELECT max(r.id) AS id FROM Tbl_Por_NewProductTree r
                           WHERE r.Company = d.Company AND r.RNObject = d.RNService AND r.Parent = 0
                             AND r.KindOfService <> 1
                             AND (coalesce(d.MethodsCode, 0) = 0 OR r.MethodsCode = d.MethodsCode)) root
      JOIN Tbl_Por_NewProductTree p ON p.Company = d.Company AND p.Parent = root.id AND p.KindOfService = 1
      JOIN Tbl_Clr_DefineObject o ON o.Company = p.Company AND o.RecNo = p.RNObject
     WHERE d.Company = p_company AND d.DRecNo = p_drecno AND p.ConSumption > 0;
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_ServiceGoods(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_ServiceGoods(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_ServiceGoods IS
    'The goods a service purchase row consumes by its service''s product tree. Called by dbo.Fun_Buy_ServiceBaseRows and Clr.SP_CheckBaseTakes.';
