-- The serials an item's stock card may be narrowed to: each distinct serial of the item's goods rows (of every
-- item when p_object is NULL or 0) in the warehouses the user may view (one when p_cellar is given), with the
-- item's code and name; p_limit stops early, as the card only asks whether there is one. Needs right 1238;
-- company from the session.
DROP FUNCTION IF EXISTS Clr.Fun_CardexSerials(integer, integer, integer, integer);
CREATE FUNCTION Clr.Fun_CardexSerials(p_object integer, p_cellar integer DEFAULT NULL, p_limit integer DEFAULT NULL,
                                      p_company integer DEFAULT NULL)
RETURNS TABLE (SerialObject varchar, CodeObject varchar, NameObject varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_cellars integer[];
BEGIN
    PERFORM Clr.SP_RequireRight(1238);
    v_cellars := ARRAY(SELECT c.RecNo FROM Clr.Fun_UserCellars('ViewDocument', v_company) c
                        WHERE coalesce(p_cellar, 0) = 0 OR c.RecNo = p_cellar);
    RETURN QUERY
    SELECT s.SerialObject::varchar, o.CodeObject::varchar, o.NameObject::varchar
      FROM (SELECT DISTINCT d.RNObject, d.SerialObject FROM Tbl_Clr_DetailDocument d
             WHERE d.Company = v_company AND (coalesce(p_object, 0) = 0 OR d.RNObject = p_object)
               AND d.DRNCellar = ANY (v_cellars) AND nullif(btrim(d.SerialObject), '') IS NOT NULL
               AND coalesce(d.KindOfService, 1) = 1
             LIMIT p_limit) s
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.RecNo = s.RNObject
     ORDER BY s.SerialObject, o.CodeObject;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_CardexSerials(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_CardexSerials(integer, integer, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_CardexSerials IS
    'The serials of an item''s goods rows the user may view, for the stock card''s serial choice. Called by TForm_Clr_CardexPrice (warehouse/reports).';
