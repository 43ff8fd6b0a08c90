-- The rows of a stored service purchase request in row order, as the request window shows them: the
-- service, its unit, the requested and confirmed quantities as text, cost centre and activity codes and
-- names, the state's caption, and what service purchase documents took of the row (as the reader sees
-- them). Read under the reader's own rights (row security).
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_OrderBuyRows(p_recno integer)
RETURNS TABLE (AutoNumber bigint, DRecNo integer, "row" integer, RecNoAdvert integer, AdvertNo integer,
               RNBarCode integer, BarCode varchar, RNObject integer, CodeObject varchar, NameObject varchar,
               RNScruple integer, NameScruple varchar, RqstQty varchar, PriRqstQty numeric, ForRqstQty numeric,
               Qty varchar, PriQty numeric, ForQty numeric, DRefCostCenter integer, CodeCostCenter varchar,
               NameCostCenter varchar, DRefProject integer, CodeProject varchar, NameProject varchar,
               Des varchar, DIndexStatus integer, Status text, Taken numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT row_number() OVER (ORDER BY d.Row, d.DRecNo), d.DRecNo, d.Row, d.RecNoAdvert, d.AdvertNo, d.RNBarCode,
           b.BarCode::varchar, d.RNService, s.ServiceCode::varchar, s.ServiceName::varchar, d.RNScruple,
           u.NameScruple::varchar, trim_scale(d.RqstQty)::varchar, d.PriRqstQty, d.ForRqstQty,
           trim_scale(d.Qty)::varchar, d.PriQty, d.ForQty, d.DRefCostCenter, c.CodeCostCenter::varchar,
           c.NameCostCenter::varchar, d.DRefProject, p.CodeProject::varchar, p.NameProject::varchar, d.Des,
           d.DIndexStatus::integer,
           CASE d.DIndexStatus WHEN 1 THEN 'موقت' WHEN 2 THEN 'تاييد' WHEN 3 THEN 'ابطال' WHEN 4 THEN 'اختتام' END,
           coalesce((SELECT sum(x.Value) FROM Tbl_Buy_DetailDocument x
                      WHERE x.Company = d.Company AND x.RecNoAdvert = d.DRecNo AND x.IndexAdvert = 1171), 0)
      FROM Tbl_Buy_DetailOrderBuy d
      LEFT JOIN Sal.Tbl_DefineService s ON s.Company = d.Company AND s.RecNo = d.RNService
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RNScruple
      LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = d.Company AND b.RecNo = d.RNBarCode
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.DRefCostCenter
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.DRefProject
     WHERE d.Company = Main.Fun_SessionCompany() AND d.RefRecNo = p_recno
     ORDER BY d.Row, d.DRecNo
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_OrderBuyRows(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_OrderBuyRows(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_OrderBuyRows IS
    'The rows of a service purchase request with their names and state captions. Called by the service purchase request window''s rows.';
