-- The rows of the car invoices of a period as the pivot report's source (report 50): one row per goods and
-- service row, with its invoice, customer, reception, car, the car's group and the contractor of a service
-- row (its share of the work: sum the amount by contractor), its quantity and amount (quantity x price);
-- and the spare-part sales: the goods rows of the other sale documents of the company's spare-part sale
-- method (Car.Tbl_PivotSetting), with reception 0, the kind "فروش قطعات یدکی" and no car. A car's group is
-- its group directly under the company's car group item group (the first group of the car where none is
-- set). The sales reports' visibility holds (Sal.Fun_SaleReviewContext): documents of processes the user may
-- not view are left out, so are goods rows of warehouses whose documents the user may not view, and amounts
-- read as nothing without the sale amounts right. Needs right 7515; company from the session.
DROP FUNCTION IF EXISTS Car.Fun_PivotSales(varchar, varchar);
CREATE FUNCTION Car.Fun_PivotSales(p_start varchar, p_end varchar)
RETURNS TABLE (KindSale varchar, FinalNo varchar, NameCustomer varchar, AddmissionNo integer, NameObject varchar,
               DocumentDate varchar, KindInvoice varchar, NameCar varchar, GroupCar varchar, SellerCode varchar,
               SellerName varchar, Amount numeric, Qty numeric, Rows integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[7515], false, '{}'::integer[], NULL);
    v_setting Car.Tbl_PivotSetting%ROWTYPE;
BEGIN
    SELECT * INTO v_setting FROM Car.Tbl_PivotSetting s WHERE s.Company = v_ctx.Company;
    RETURN QUERY
    SELECT (CASE d.KindOfService WHEN 1 THEN 'کالا' WHEN 2 THEN 'خدمات' ELSE '' END)::varchar,
           h.FinalNo::varchar, c.CustomerName::varchar, a.AddmissionNo,
           (CASE WHEN d.KindOfService = 2 THEN sv.ServiceName ELSE o.NameObject END)::varchar,
           h.DocumentDate::varchar,
           (CASE i.InvoiceKind WHEN 2 THEN 'فاکتور گارانتی' WHEN 3 THEN 'فاکتور وارانتی' ELSE 'فاکتور کارت طلایی' END)::varchar,
           car.NameObject::varchar,
           (SELECT g.NameGroup FROM Tbl_Clr_GroupObject m
              JOIN Tbl_Clr_DefineGroupObject g ON g.Company = m.Company AND g.RecNo = m.RNGroup
             WHERE m.Company = car.Company AND m.RNObject = car.RecNo
               AND (v_setting.RefCarGroup IS NULL OR g.RNChild = v_setting.RefCarGroup)
             ORDER BY g.RecNo LIMIT 1)::varchar,
           (CASE WHEN d.KindOfService = 2 THEN sl.SellerCode END)::varchar,
           (CASE WHEN d.KindOfService = 2 THEN sl.SellerName END)::varchar,
           CASE WHEN v_ctx.Amounts THEN round(coalesce(d.Qty, 0) * coalesce(d.Rate, 0)) END,
           coalesce(d.Qty, 0), 1
      FROM Car.Tbl_Invoice i
      JOIN Sal.Tbl_HeadDocument h ON h.Company = i.Company AND h.RecNo = i.RefDocument
      JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      JOIN Car.Tbl_HeadAcceptingOperations a ON a.Company = i.Company AND a.RecNo = i.RefReception
      LEFT JOIN Tbl_Clr_DefineObject car ON car.Company = a.Company AND car.RecNo = a.RefCar
      LEFT JOIN Sal.View_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject AND d.KindOfService = 1
      LEFT JOIN Sal.Tbl_DefineService sv ON sv.Company = d.Company AND sv.RecNo = d.RNObject AND d.KindOfService = 2
      LEFT JOIN Sal.View_DefineSeller sl ON sl.Company = d.Company AND sl.RecNo = d.DRefSeller
     WHERE i.Company = v_ctx.Company AND h.DocumentDate BETWEEN p_start AND p_end
       AND NOT (h.RefProcess = ANY (v_ctx.Hidden))
       AND coalesce(d.IsGift, 0) = 0
       AND (d.KindOfService = 2 OR coalesce(d.RNCellar, h.RefCellar) = ANY (v_ctx.Cellars))
    UNION ALL
    SELECT 'کالا'::varchar, h.FinalNo::varchar, c.CustomerName::varchar, 0, o.NameObject::varchar,
           h.DocumentDate::varchar, 'فروش قطعات یدکی'::varchar, ''::varchar, ''::varchar, NULL::varchar,
           NULL::varchar, CASE WHEN v_ctx.Amounts THEN round(coalesce(d.Qty, 0) * coalesce(d.Rate, 0)) END,
           coalesce(d.Qty, 0), 1
      FROM Sal.Tbl_HeadDocument h
      JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Sal.View_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
     WHERE v_setting.RefSpareSaleMethod IS NOT NULL
       AND h.Company = v_ctx.Company AND h.DocumentDate BETWEEN p_start AND p_end
       AND d.DRefSaleMethod = v_setting.RefSpareSaleMethod AND d.KindOfService = 1
       AND NOT EXISTS (SELECT 1 FROM Car.Tbl_Invoice i WHERE i.Company = h.Company AND i.RefDocument = h.RecNo)
       AND NOT (h.RefProcess = ANY (v_ctx.Hidden))
       AND coalesce(d.IsGift, 0) = 0
       AND coalesce(d.RNCellar, h.RefCellar) = ANY (v_ctx.Cellars);
END $$;
REVOKE ALL ON FUNCTION Car.Fun_PivotSales(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Car.Fun_PivotSales(varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Car.Fun_PivotSales IS
    'Car invoice rows and spare-part sale rows of a period as the source of pivot report 50, under the sales reports'' visibility. Called by Main.Fun_PivotSums.';
