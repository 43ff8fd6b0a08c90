-- The materials a confirmed production order row needs and what is still to be issued of each: its
-- confirmed quantity of its product by the tree of the row's making method (dbo.Fun_Por_BreakdownNeeds).
-- Issued is what warehouse rows based on the order row, and the consumption on the receipts of daily reports
-- standing on it, took of the material (Clr.Fun_BaseTakes, the one count of the warehouse's check), in the
-- node's unit: the item's second unit
-- when the node names it, else its main unit; PriDebris and ForDebris are what is left in the item's main and
-- second unit (none when it has no second one). A row that is not confirmed needs nothing. A user's role asks
-- for its own company only.
DROP FUNCTION IF EXISTS dbo.Fun_Por_OrderMaterials(integer, integer);
CREATE FUNCTION dbo.Fun_Por_OrderMaterials(p_company integer, p_row integer)
RETURNS TABLE (RNObject integer, RNScruple integer, InMain boolean, Required numeric, Issued numeric,
               Debris numeric, PriDebris numeric, ForDebris numeric)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    WITH needs AS (
        SELECT t.*
          FROM Tbl_Por_DetailRequest d
         CROSS JOIN LATERAL dbo.Fun_Por_BreakdownNeeds(d.Company, d.KindOfService, d.RNObject, d.MethodsCode,
                                                  d.ConfirmedValue) t
         WHERE d.Company = dbo.Fun_Por_Company(p_company) AND d.DRecNo = p_row AND d.Status = 3)
    SELECT n.RNObject, n.RNScruple, n.InMain, n.Required, coalesce(u.Issued, 0), l.Debris, b.Pri, b.Sec
      FROM needs n
      LEFT JOIN LATERAL (SELECT sum(CASE WHEN n.InMain THEN b.Pri ELSE b.Sec END) AS Issued
                           FROM Clr.Fun_BaseTakes(p_company, 4001, p_row, n.RNObject, false, 1121) b) u ON true
     CROSS JOIN LATERAL (SELECT round(n.Required - coalesce(u.Issued, 0), 3) AS Debris) l
     CROSS JOIN LATERAL dbo.Fun_Por_BothUnits(p_company, n.RNObject, n.InMain, l.Debris) b
     ORDER BY n.RNObject
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_OrderMaterials(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_OrderMaterials(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_OrderMaterials IS
    'The materials of a confirmed production order row with what is still to be issued. Read by dbo.Fun_Por_OrderRemainders, Clr.SP_CheckBaseTakes and the production order remainder window (TForm_Clr_RemindOFProduct).';
