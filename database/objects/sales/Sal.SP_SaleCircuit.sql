-- The sales turnover: the sale-document rows behind sales review rows (the review's path with the chosen
-- rows of its level added), in date order, one line a row (p_group_by 0), a document and goods group (1)
-- or a document (2), with the running totals of the lines up to each, a return counting negatively (Value
-- -1). The same rows as the review reads (Sal.Fun_SaleReviewMoves), rows of any sale method among them, so
-- the lines add up to the review's figures. With a factor in the path the lines are the rows that carry one
-- of the chosen factors, their additions and deductions those factors'. The cost and gross profit only with
-- p_show_cost (right 3100); amounts only with right 3341. Company, processes, warehouses and rights from the
-- session (Sal.Fun_SaleReviewContext).
DROP FUNCTION IF EXISTS Sal.SP_SaleCircuit(text[], integer[], integer[], varchar, varchar, integer, integer,
                                           integer, boolean, boolean, integer);
CREATE FUNCTION Sal.SP_SaleCircuit(p_path_levels text[], p_path_keys integer[], p_path_kinds integer[],
                                   p_start varchar, p_end varchar, p_group_by integer DEFAULT 0,
                                   p_index_sell integer DEFAULT 0, p_tax integer DEFAULT 0,
                                   p_show_cost boolean DEFAULT false, p_all_forms boolean DEFAULT false,
                                   p_company integer DEFAULT NULL)
RETURNS TABLE (Seq bigint, RecNo integer, DRecNo integer, RowNo integer, RefForm integer, FormName text,
               RefProcess integer, ProcessName text, FiscalYear text, DocumentDate text, DayNo integer,
               DocumentNo integer, CustomerCode text, CustomerName text, SaleMethod text, CodeObject text,
               NameObject text, GroupName text, BarCode text, PriQtySale numeric, ForQtySale numeric,
               Qty numeric, Rate numeric, Gross numeric, AddSale numeric, SubSale numeric, NetSale numeric,
               Value integer, KindOfService text, AdvertNo integer, NameValuta text, CurRate numeric,
               CurAmount numeric, CurEqualRate numeric, Des text, CodeProject text, NameProject text,
               NameSupplier text, SellerName text, IssuantName text, Tot numeric, GrossProfit numeric,
               Status text, AccAdvertNo integer, DateDetection text, NoDetection text, StatusReceipt text,
               BalPriQty numeric, BalForQty numeric, BalGross numeric, BalAddSale numeric,
               BalSubSale numeric, BalNetSale numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
    v_levels text[] := coalesce(p_path_levels, '{}');
    v_factor boolean := 'Belong' = ANY (coalesce(p_path_levels, '{}'));
    v_lines text;
BEGIN
    IF coalesce(p_group_by, 0) NOT IN (0, 1, 2) OR coalesce(p_tax, 0) NOT IN (0, 1, 2)
       OR coalesce(p_index_sell, 0) NOT IN (0, 1)
       OR cardinality(v_levels) <> cardinality(coalesce(p_path_keys, '{}'))
       OR cardinality(v_levels) <> cardinality(coalesce(p_path_kinds, '{}')) THEN
        RAISE EXCEPTION 'گزینه های گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    v_ctx := Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[3148, 3208], coalesce(p_show_cost, false), ARRAY[3100],
                                       p_company);
    -- One line a document row: in factor mode the rows come once per chosen factor and are summed back.
    v_lines := format(
        'WITH mv AS (%s), l AS (%s)'
        ' SELECT l.RecNo, l.DRecNo, l.Row, l.RefForm, fm.FormName::text AS FormName, l.RefProcess,'
        '  pr.ProcessName::text AS ProcessName, l.FiscalYear::text AS FiscalYear, l.DocumentDate::text AS DocumentDate,'
        '  l.DayNo, l.DocumentNo, cu.CustomerCode::text AS CustomerCode, cu.CustomerName::text AS CustomerName,'
        '  sm.MethodName::text AS SaleMethod, ob.CodeObject::text AS CodeObject, ob.NameObject::text AS NameObject,'
        '  coalesce(go.GroupName, gs.GroupName)::text AS GroupName, bc.BarCode::text AS BarCode,'
        '  l.PriQty, l.ForQty, l.Qty, l.Rate, l.Gross, l.AddSale, l.SubSale, l.Gross - coalesce(l.SubSale, 0) AS NetSale,'
        '  CASE WHEN l.Back THEN -1 ELSE 1 END AS Value, CASE WHEN l.Kind = 1 THEN ''کالا'' ELSE ''خدمات'' END AS KindName,'
        '  CASE WHEN l.Kind = 1 THEN coalesce('
        '   (SELECT wh.DocumentNo FROM Tbl_Clr_DetailDocument w JOIN Tbl_Clr_HeadDocument wh ON wh.Company = w.Company'
        '     AND wh.RecNo = w.RefRecNo WHERE w.Company = l.Company AND w.RecNoAdvert = l.DRecNo AND w.RecNoAdvert > 0'
        '     AND w.IndexAdvert = l.IndexDocument ORDER BY w.DRecNo LIMIT 1),'
        '   (SELECT wh.DocumentNo FROM Sal.Tbl_DetailDocument sd JOIN Tbl_Clr_DetailDocument w ON w.Company = sd.Company'
        '     AND w.DRecNo = sd.RecNoAdvert AND w.DIndexDocument = sd.IndexAdvert JOIN Tbl_Clr_HeadDocument wh'
        '     ON wh.Company = w.Company AND wh.RecNo = w.RefRecNo WHERE sd.Company = l.Company AND sd.DRecNo = l.DRecNo'
        '     AND sd.IndexAdvert BETWEEN 1001 AND 1160 LIMIT 1)) END AS AdvertNo,'
        '  va.NameValuta::text AS NameValuta, l.CurRate, l.CurAmount, l.CurEqualRate,'
        '  CASE WHEN $16 = 2 THEN l.FullDes ELSE l.Des END::text AS Des, pj.CodeProject::text AS CodeProject,'
        '  pj.NameProject::text AS NameProject, sp.NameFormal::text AS NameSupplier, se.SellerName::text AS SellerName,'
        '  us.UserName::text AS IssuantName, CASE WHEN $13 THEN l.Cost END AS Tot,'
        '  (CASE l.DIndexStatus WHEN 1 THEN ''موقت'' WHEN 2 THEN ''تاييد'' WHEN 3 THEN ''ابطال'' WHEN 4 THEN ''اختتام'' END)::text AS Status,'
        '  l.AdvertNo AS AccAdvertNo, l.DateDetection::text AS DateDetection, l.NoDetection::text AS NoDetection,'
        '  (CASE l.RecieptStatusIndex WHEN 3 THEN ''تسويه'' WHEN 2 THEN ''پرداخت ناقص'' ELSE ''پرداخت نشده'' END)::text AS StatusReceipt'
        '  FROM l'
        '  LEFT JOIN Sal.Tbl_DefineForm fm ON fm.Company = l.Company AND fm.RecNo = l.RefForm'
        '  LEFT JOIN Sal.Tbl_DefineProcess pr ON pr.Company = l.Company AND pr.RecNo = l.RefProcess'
        '  LEFT JOIN Sal.View_DefineCustomer cu ON cu.Company = l.Company AND cu.RecNo = l.RefCustomer'
        '  LEFT JOIN Sal.Tbl_DefineSaleMethod sm ON sm.Company = l.Company AND sm.RecNo = l.DRefSaleMethod'
        '  LEFT JOIN Sal.View_ObjectsAndServicesNew ob ON ob.Company = l.Company AND ob.RecNo = l.RNObject'
        '   AND ob.KindOfService = l.Kind'
        '  LEFT JOIN Sal.Tbl_GroupObject go ON go.Company = l.Company AND go.RecNo = l.GObject AND l.Kind = 1'
        '  LEFT JOIN Sal.Tbl_GroupService gs ON gs.Company = l.Company AND gs.RecNo = l.GObject AND l.Kind = 2'
        '  LEFT JOIN Tbl_Clr_ObjectBarCode bc ON bc.Company = l.Company AND bc.RecNo = l.BarCode'
        '  LEFT JOIN Tbl_Acc_DefineValuta va ON va.Company = l.Company AND va.RecNo = l.RNValuta'
        '  LEFT JOIN Tbl_Acc_DefineProject pj ON pj.Company = l.Company AND pj.RecNo = l.RowProject'
        '  LEFT JOIN View_Acc_ListFormal sp ON sp.Company = l.Company'
        '   AND sp.RecNo = coalesce(l.RNPersona_Supplier, l.RNCompany_Supplier) AND sp.StateFormal IN (2, 3)'
        '  LEFT JOIN Sal.View_DefineSeller se ON se.Company = l.Company AND se.RecNo = l.RowSeller'
        '  LEFT JOIN Tbl_Main_DefineUser us ON us.Company = l.Company AND us.UserID = l.IssuantID',
        Sal.Fun_SaleReviewMoves(ARRAY(SELECT DISTINCT x FROM unnest(v_levels) x), v_factor, coalesce(p_show_cost, false),
                                  Sal.Fun_SalePeriodHoldsMost(v_ctx.Company, p_start, p_end)),
        CASE WHEN v_factor
             THEN 'SELECT DISTINCT ON (m.DRecNo) m.*, x.A AS AddSale, x.S AS SubSale FROM mv m JOIN (SELECT m.DRecNo,'
                  ' sum(m.AddAmount) AS A, sum(m.DeductAmount) AS S FROM mv m GROUP BY 1) x ON x.DRecNo = m.DRecNo'
                  ' ORDER BY m.DRecNo'
             ELSE 'SELECT m.*, m.AddAmount AS AddSale, m.DeductAmount AS SubSale FROM mv m' END);
    RETURN QUERY EXECUTE format(
        'WITH ln AS (%s), g AS (%s)'
        ' SELECT row_number() OVER w, g.RecNo, g.DRecNo, g.Row, g.RefForm, g.FormName, g.RefProcess, g.ProcessName,'
        '  g.FiscalYear, g.DocumentDate, g.DayNo, g.DocumentNo, g.CustomerCode, g.CustomerName, g.SaleMethod,'
        '  g.CodeObject, g.NameObject, g.GroupName, g.BarCode, g.PriQty, g.ForQty, g.Qty, g.Rate, g.Gross, g.AddSale,'
        '  g.SubSale, g.NetSale, g.Value, g.KindName, g.AdvertNo, g.NameValuta, g.CurRate, g.CurAmount, g.CurEqualRate,'
        '  g.Des, g.CodeProject, g.NameProject, g.NameSupplier, g.SellerName, g.IssuantName, g.Tot,'
        '  CASE WHEN $13 THEN round(coalesce(g.Gross, 0) - coalesce(g.SubSale, 0) - coalesce(g.Tot, 0), 0) END,'
        '  g.Status, g.AccAdvertNo, g.DateDetection, g.NoDetection, g.StatusReceipt,'
        '  sum(g.PriQty * g.Value) OVER w, sum(g.ForQty * g.Value) OVER w, sum(g.Gross * g.Value) OVER w,'
        '  sum(g.AddSale * g.Value) OVER w, sum(g.SubSale * g.Value) OVER w, sum(g.NetSale * g.Value) OVER w'
        '  FROM g WINDOW w AS (ORDER BY g.DocumentDate, g.DayNo, g.DocumentNo, g.RecNo, g.Row, g.DRecNo, g.GroupName'
        '   ROWS UNBOUNDED PRECEDING)'
        ' ORDER BY g.DocumentDate, g.DayNo, g.DocumentNo, g.RecNo, g.Row, g.DRecNo, g.GroupName',
        v_lines,
        CASE coalesce(p_group_by, 0)
        WHEN 0 THEN 'SELECT * FROM ln'
        WHEN 1 THEN
            'SELECT ln.RecNo, 0 AS DRecNo, 0 AS Row, ln.RefForm, ln.FormName, ln.RefProcess, ln.ProcessName,'
            ' ln.FiscalYear, ln.DocumentDate, ln.DayNo, ln.DocumentNo, ln.CustomerCode, ln.CustomerName,'
            ' max(ln.SaleMethod) AS SaleMethod, NULL::text AS CodeObject, NULL::text AS NameObject, ln.GroupName,'
            ' NULL::text AS BarCode, sum(ln.PriQty) AS PriQty, sum(ln.ForQty) AS ForQty, 0::numeric AS Qty,'
            ' 0::numeric AS Rate, sum(ln.Gross) AS Gross, sum(ln.AddSale) AS AddSale, sum(ln.SubSale) AS SubSale,'
            ' sum(ln.NetSale) AS NetSale, ln.Value, max(ln.KindName) AS KindName, max(ln.AdvertNo) AS AdvertNo,'
            ' max(ln.NameValuta) AS NameValuta, NULL::numeric AS CurRate, sum(ln.CurAmount) AS CurAmount,'
            ' NULL::numeric AS CurEqualRate, max(ln.Des) AS Des, max(ln.CodeProject) AS CodeProject,'
            ' max(ln.NameProject) AS NameProject, max(ln.NameSupplier) AS NameSupplier, max(ln.SellerName) AS SellerName,'
            ' max(ln.IssuantName) AS IssuantName, sum(ln.Tot) AS Tot, max(ln.Status) AS Status,'
            ' max(ln.AccAdvertNo) AS AccAdvertNo, max(ln.DateDetection) AS DateDetection,'
            ' max(ln.NoDetection) AS NoDetection, max(ln.StatusReceipt) AS StatusReceipt FROM ln'
            ' GROUP BY ln.RecNo, ln.RefForm, ln.FormName, ln.RefProcess, ln.ProcessName, ln.GroupName, ln.FiscalYear,'
            ' ln.DocumentDate, ln.DayNo, ln.DocumentNo, ln.CustomerCode, ln.CustomerName, ln.Value'
        ELSE
            'SELECT ln.RecNo, 0 AS DRecNo, 0 AS Row, max(ln.RefForm) AS RefForm, max(ln.FormName) AS FormName,'
            ' max(ln.RefProcess) AS RefProcess, max(ln.ProcessName) AS ProcessName, max(ln.FiscalYear) AS FiscalYear,'
            ' max(ln.DocumentDate) AS DocumentDate, max(ln.DayNo) AS DayNo, max(ln.DocumentNo) AS DocumentNo,'
            ' max(ln.CustomerCode) AS CustomerCode, max(ln.CustomerName) AS CustomerName, max(ln.SaleMethod) AS SaleMethod,'
            ' NULL::text AS CodeObject, NULL::text AS NameObject, NULL::text AS GroupName, NULL::text AS BarCode,'
            ' sum(ln.PriQty) AS PriQty, sum(ln.ForQty) AS ForQty, 0::numeric AS Qty, 0::numeric AS Rate,'
            ' sum(ln.Gross) AS Gross, sum(ln.AddSale) AS AddSale, sum(ln.SubSale) AS SubSale, sum(ln.NetSale) AS NetSale,'
            ' max(ln.Value) AS Value, max(ln.KindName) AS KindName, max(ln.AdvertNo) AS AdvertNo,'
            ' max(ln.NameValuta) AS NameValuta, NULL::numeric AS CurRate, sum(ln.CurAmount) AS CurAmount,'
            ' NULL::numeric AS CurEqualRate, max(ln.Des) AS Des, max(ln.CodeProject) AS CodeProject,'
            ' max(ln.NameProject) AS NameProject, max(ln.NameSupplier) AS NameSupplier, max(ln.SellerName) AS SellerName,'
            ' max(ln.IssuantName) AS IssuantName, sum(ln.Tot) AS Tot, max(ln.Status) AS Status,'
            ' max(ln.AccAdvertNo) AS AccAdvertNo, max(ln.DateDetection) AS DateDetection,'
            ' max(ln.NoDetection) AS NoDetection, max(ln.StatusReceipt) AS StatusReceipt FROM ln GROUP BY ln.RecNo'
        END)
      USING v_ctx.Company, p_start, p_end, v_ctx.Hidden,
            CASE WHEN NOT v_ctx.AllCellars THEN v_ctx.Cellars END, v_ctx.PricedCellars, v_levels,
            coalesce(p_path_keys, '{}'), coalesce(p_path_kinds, '{}'), coalesce(p_index_sell, 0),
            coalesce(p_tax, 0), v_ctx.Amounts, v_ctx.Amounts AND coalesce(p_show_cost, false),
            coalesce(p_all_forms, false) OR 'Document' = ANY (v_levels), false, coalesce(p_group_by, 0);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaleCircuit(text[], integer[], integer[], varchar, varchar, integer, integer, integer,
                                          boolean, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaleCircuit(text[], integer[], integer[], varchar, varchar, integer, integer,
                                             integer, boolean, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaleCircuit IS
    'The sales turnover lines behind review rows, with running totals. Called by TForm_Sal_SaleCircuit (sales/reports).';
