-- The base row a service purchase row names (p_index, p_recno), as the rows taking it count it: a
-- service purchase request row (1171), a warehouse document's service line (a warehouse kind) or a sale
-- document's service row (a sale form's kind, 3000-3999) or a production order's service row (4001). Its
-- service, the quantity it gives, whether it may be taken (a confirmed request row; a warehouse document past
-- confirmation; a confirmed sale row of a confirmed document; a confirmed order row, its confirmed quantity)
-- and the date it may be taken from (a request's or order row's confirmation, else the document's date). No row for a kind nothing here can count. The one reading of the save's row check
-- (dbo.Fun_Buy_FirstRowError) and of the rows' trigger (dbo.Trg_Buy_DetailDocument_BaseTake).
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_BaseRow(p_company integer, p_index integer, p_recno integer)
RETURNS TABLE (Found boolean, RNService integer, Qty numeric, Open boolean, BaseDate text, Family text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT f.Found, f.RNService, f.Qty, f.Open, f.BaseDate, f.Family
      FROM (SELECT CASE WHEN p_index = 1171 THEN 'request'
                        WHEN Clr.Fun_WarehouseBase(p_index) THEN 'warehouse'
                        WHEN p_index BETWEEN 3000 AND 3999 THEN 'sale'
                        WHEN p_index = 4001 THEN 'production' END AS Family) k
     CROSS JOIN LATERAL (
        SELECT r.DRecNo IS NOT NULL AS Found, r.RNService, r.Qty, r.Open, r.BaseDate, k.Family
          FROM (SELECT 1) one
          LEFT JOIN LATERAL (
              SELECT o.DRecNo, o.RNService, coalesce(o.Qty, 0) AS Qty,
                     o.DIndexStatus = 2 AND coalesce(oh.ConfDate, '') <> '' AS Open, oh.ConfDate::text AS BaseDate
                FROM Tbl_Buy_DetailOrderBuy o
                JOIN Tbl_Buy_HeadOrderBuy oh ON oh.Company = o.Company AND oh.RecNo = o.RefRecNo
               WHERE k.Family = 'request' AND o.Company = p_company AND o.DRecNo = p_recno
                 AND o.DIndexDocument = 1171
              UNION ALL
              -- A service line names its service apart from items and counts its quantity in its one unit.
              SELECT d.DRecNo, d.RNService, d.PriValue, h.IndexState > 2, h.DocumentDate::text
                FROM Tbl_Clr_DetailDocument d
                JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
               WHERE k.Family = 'warehouse' AND d.Company = p_company AND d.DRecNo = p_recno
                 AND d.DIndexDocument = p_index AND d.KindOfService = 2
              UNION ALL
              SELECT d.DRecNo, d.RNObject, coalesce(d.PriQty, 0), d.DIndexStatus = 2 AND h.IndexStatus = 2,
                     h.DocumentDate::text
                FROM Sal.Tbl_DetailDocument d
                JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
               WHERE k.Family = 'sale' AND d.Company = p_company AND d.DRecNo = p_recno
                 AND h.IndexDocument = p_index AND d.KindOfService = 2
              UNION ALL
              SELECT d.DRecNo, d.RNObject, d.ConfirmedValue, d.Status = 3 AND coalesce(d.ConfirmedDate, '') <> '',
                     d.ConfirmedDate::text
                FROM Tbl_Por_DetailRequest d
               WHERE k.Family = 'production' AND d.Company = p_company AND d.DRecNo = p_recno
                 AND d.KindOfService = 2) r ON true
         WHERE k.Family IS NOT NULL) f
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_BaseRow(integer, integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION dbo.Fun_Buy_BaseRow IS
    'The base row a service purchase row takes (request, warehouse service line, sale or production order service row): its service, quantity, whether it may be taken and from when. Called by dbo.Fun_Buy_FirstRowError and dbo.Trg_Buy_DetailDocument_BaseTake.';
