-- The price declaration report: the declaration rows whose declaration starts between p_from and p_to (both
-- included, as text), of the row statuses p_statuses (none: all), one line a row and barcode of its item in
-- the row's unit (a row without such barcodes once: another unit's barcode is not this price's). With p_last only each item's latest rows: those of its latest start date
-- in the period, and of that date the highest number; with a breakdown (p_breakdown 1 sale centre, 2 sale
-- method, 3 process) the latest is found for each centre, method or process of its own, and the rows are
-- matched on it too. Goods rows read their item, service rows their service.
-- The caller's filter goes on the lines returned (so it does not move which rows are the latest), and the
-- caller orders them by SortBreak, GroupCode, CodeObject, RowNo. The item's picture comes with p_pictures only.
-- Of sale declarations, or with p_store of the shop's (whose LowQty and HighQty are percentages).
-- Read as the caller: the company is the session's (the installation's role names one).
DROP FUNCTION IF EXISTS Sal.Fun_SalePriceReport(varchar, varchar, boolean, integer, integer[], boolean, integer);
CREATE OR REPLACE FUNCTION Sal.Fun_SalePriceReport(p_from varchar, p_to varchar, p_last boolean,
                                                   p_breakdown integer, p_statuses integer[],
                                                   p_pictures boolean DEFAULT false, p_company integer DEFAULT NULL,
                                                   p_store boolean DEFAULT false)
RETURNS TABLE (RefRecNo integer, DRecNo integer, RowNo integer, KindOfService smallint, RefSaleCenter integer,
               RefSaleMethod integer, RefProcess integer, RNBarCode integer, BarCode varchar, CodeObject varchar,
               NameObject varchar, RefScruple integer, NameScruple varchar, DocumentNo integer, StartDate varchar,
               RefGroupObject integer, GroupCode varchar, ObjectGroupName varchar, RefGroupCustomer integer,
               CustomerGroupName varchar, RefCustomer integer, CustomerName varchar, LowQty numeric,
               HighQty numeric, RefObject integer, Rate numeric, IndexTypePrice smallint, TypePrice varchar,
               DIndexStatus smallint, ValutaName varchar, SaleCenterName varchar, SaleMethodName varchar,
               ProcessName varchar, FromDate varchar, EndDate varchar, RefGroup integer, CaptionGroup varchar,
               Caption1 varchar, Caption2 varchar, ValueGroup varchar, Value1 varchar, Value2 varchar,
               SortBreak varchar, Title varchar, pic bytea)
LANGUAGE plpgsql STABLE SET search_path = Sal, dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company integer := coalesce(p_company, Main.Fun_SessionCompany());
    v_break integer := CASE WHEN coalesce(p_last, false) THEN coalesce(p_breakdown, 0) ELSE 0 END;
    v_title varchar;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(v_company);
    IF v_break NOT IN (0, 1, 2, 3) THEN
        RAISE EXCEPTION 'تفکیک گزارش نامعتبر است.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    v_title := CASE WHEN NOT coalesce(p_last, false) THEN 'گزارش گردش سوابق قیمت کالا'
                    WHEN v_break = 1 THEN 'گزارش آخرین قیمت کالا به تفکیک مراکز فروش'
                    WHEN v_break = 2 THEN 'گزارش آخرین قیمت کالا به تفکیک نحوه فروش'
                    WHEN v_break = 3 THEN 'گزارش آخرین قیمت کالا به تفکیک فرایند'
                    ELSE 'گزارش آخرین قیمت کالا' END;
    RETURN QUERY
    WITH rows_in AS (
        SELECT d.*, h.DocumentNo, h.StartDate, h.RefValuta, h.RefSaleCenter, h.RefSaleMethod, h.RefProcess,
               CASE v_break WHEN 1 THEN h.RefSaleCenter WHEN 2 THEN h.RefSaleMethod WHEN 3 THEN h.RefProcess END
                   AS BreakKey
          FROM Sal.Tbl_HeadSalePrice h
          JOIN Sal.Tbl_DetailSalePrice d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
         WHERE h.Company = v_company AND h.IsStore = coalesce(p_store, false)
           AND h.StartDate COLLATE "C" >= p_from COLLATE "C" AND h.StartDate COLLATE "C" <= p_to COLLATE "C"
           AND (coalesce(cardinality(p_statuses), 0) = 0 OR d.DIndexStatus = ANY (p_statuses))),
    -- the latest start date, then the highest number, per item (and breakdown key)
    latest AS (
        SELECT DISTINCT ON (r.KindOfService, r.RefObject, r.BreakKey) r.KindOfService, r.RefObject, r.BreakKey,
               r.StartDate, r.DocumentNo
          FROM rows_in r
         ORDER BY r.KindOfService, r.RefObject, r.BreakKey, r.StartDate COLLATE "C" DESC, r.DocumentNo DESC),
    chosen AS (
        SELECT r.* FROM rows_in r
         WHERE NOT coalesce(p_last, false)
            OR EXISTS (SELECT 1 FROM latest l
                        WHERE l.KindOfService = r.KindOfService AND l.RefObject = r.RefObject
                          AND l.BreakKey IS NOT DISTINCT FROM r.BreakKey
                          AND l.StartDate = r.StartDate AND l.DocumentNo = r.DocumentNo))
    SELECT c.RefRecNo, c.DRecNo, c.Row, c.KindOfService, c.RefSaleCenter, c.RefSaleMethod, c.RefProcess,
           b.RecNo, b.BarCode,
           (CASE WHEN c.KindOfService = 2 THEN v.ServiceCode ELSE o.CodeObject END)::varchar,
           (CASE WHEN c.KindOfService = 2 THEN v.ServiceName ELSE o.NameObject END)::varchar,
           c.RefScruple, u.NameScruple, c.DocumentNo, c.StartDate,
           g.RecNo, g.GroupCode, g.GroupName, c.RefGroup, gc.GroupName, c.RefCustomer, cu.CustomerName,
           c.LowQty, c.HighQty, c.RefObject, c.Rate, c.IndexTypePrice,
           (CASE WHEN c.IndexTypePrice = 1 THEN 'قطعي' ELSE 'غير قطعي' END)::varchar, c.DIndexStatus,
           va.NameValuta,
           coalesce(sc.SaleCenterName, 'همه مراکز فروش ها')::varchar,
           coalesce(sm.MethodName, 'همه نحوه فروش ها')::varchar,
           coalesce(pr.ProcessName, 'همه فرآيندها')::varchar,
           p_from, p_to, c.BreakKey,
           (CASE v_break WHEN 1 THEN ' : مرکز فروش' WHEN 2 THEN ' : نحوه فروش' WHEN 3 THEN ' : فرایند' END)::varchar,
           (CASE v_break WHEN 1 THEN 'نحوه فروش' WHEN 2 THEN 'مرکز فروش' WHEN 3 THEN 'مرکز فروش' END)::varchar,
           (CASE v_break WHEN 1 THEN 'فرایند' WHEN 2 THEN 'فرایند' WHEN 3 THEN 'نحوه فروش' END)::varchar,
           (CASE v_break WHEN 1 THEN coalesce(sc.SaleCenterName, 'همه مراکز فروش ها')
                         WHEN 2 THEN coalesce(sm.MethodName, 'همه نحوه فروش ها')
                         WHEN 3 THEN coalesce(pr.ProcessName, 'همه فرآيندها') END)::varchar,
           (CASE v_break WHEN 1 THEN coalesce(sm.MethodName, 'همه نحوه فروش ها')
                         WHEN 2 THEN coalesce(sc.SaleCenterName, 'همه مراکز فروش ها')
                         WHEN 3 THEN coalesce(sc.SaleCenterName, 'همه مراکز فروش ها') END)::varchar,
           (CASE v_break WHEN 1 THEN coalesce(pr.ProcessName, 'همه فرآيندها')
                         WHEN 2 THEN coalesce(pr.ProcessName, 'همه فرآيندها')
                         WHEN 3 THEN coalesce(sm.MethodName, 'همه نحوه فروش ها') END)::varchar,
           coalesce(CASE v_break WHEN 1 THEN sc.SaleCenterCode WHEN 2 THEN sm.MethodCode
                                 WHEN 3 THEN pr.ProcessCode END, '')::varchar,
           v_title,
           CASE WHEN coalesce(p_pictures, false) AND c.KindOfService = 1 THEN o.Pic END
      FROM chosen c
      LEFT JOIN dbo.Tbl_Clr_DefineObject o
        ON c.KindOfService = 1 AND o.Company = c.Company AND o.RecNo = c.RefObject
      LEFT JOIN Sal.Tbl_DefineService v
        ON c.KindOfService = 2 AND v.Company = c.Company AND v.RecNo = c.RefObject
      LEFT JOIN dbo.Tbl_Clr_ObjectBarCode b
        ON c.KindOfService = 1 AND b.Company = c.Company AND b.RNObject = c.RefObject AND b.RNScruple = c.RefScruple
      LEFT JOIN dbo.Tbl_Clr_DefineScruple u ON u.Company = c.Company AND u.RecNo = c.RefScruple
      LEFT JOIN Sal.Tbl_GroupObjectDetail gd
        ON c.KindOfService = 1 AND gd.Company = c.Company AND gd.RefObject = c.RefObject
      LEFT JOIN Sal.Tbl_GroupObject g ON g.Company = gd.Company AND g.RecNo = gd.RefGroup
      LEFT JOIN Sal.Tbl_GroupCustomer gc ON gc.Company = c.Company AND gc.RecNo = c.RefGroup
      LEFT JOIN Sal.View_DefineCustomer cu ON cu.Company = c.Company AND cu.RecNo = c.RefCustomer
      LEFT JOIN dbo.Tbl_Acc_DefineValuta va ON va.Company = c.Company AND va.RecNo = c.RefValuta
      LEFT JOIN Sal.View_DefineSaleCenter sc ON sc.Company = c.Company AND sc.RecNo = c.RefSaleCenter
      LEFT JOIN Sal.Tbl_DefineSaleMethod sm ON sm.Company = c.Company AND sm.RecNo = c.RefSaleMethod
      LEFT JOIN Sal.Tbl_DefineProcess pr ON pr.Company = c.Company AND pr.RecNo = c.RefProcess;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_SalePriceReport(varchar, varchar, boolean, integer, integer[], boolean, integer,
                                              boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_SalePriceReport(varchar, varchar, boolean, integer, integer[], boolean, integer,
                                                boolean) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_SalePriceReport IS
    'The price declaration report''s lines: the last prices (optionally per sale centre, method or process) or the history of declared prices in a period. Called by the price declaration report window.';
