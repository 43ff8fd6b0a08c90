-- A quantity of an item in its main and second unit, given in the main unit (p_inmain) or the second: the
-- other by the item's ratio (second = main * Equal / Each), rounded to 3 places; no second quantity when the
-- item has no second unit.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_BothUnits(p_company integer, p_object integer, p_inmain boolean,
                                                 p_qty numeric)
RETURNS TABLE (Pri numeric, Sec numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE WHEN p_inmain OR coalesce(i.Equal, 0) = 0 THEN p_qty ELSE round(p_qty * i.Each / i.Equal, 3) END,
           CASE WHEN coalesce(i.RNSecScruple, 0) = 0 THEN NULL WHEN NOT p_inmain THEN p_qty
                WHEN coalesce(i.Each, 0) <> 0 THEN round(p_qty * i.Equal / i.Each, 3) END
      FROM Tbl_Clr_DefineObject i
     WHERE i.Company = p_company AND i.RecNo = p_object
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_BothUnits(integer, integer, boolean, numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_BothUnits(integer, integer, boolean, numeric) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_BothUnits IS
    'A quantity of an item in both its units. Called by dbo.Fun_Por_OrderMaterials and dbo.Fun_Por_DocumentMaterials.';
