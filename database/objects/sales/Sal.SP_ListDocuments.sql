-- The document list of the sale document window: the session company's documents of one form in one
-- process and fiscal year (by its start date), within a date range when one is given (empty texts: none),
-- or the one document p_recno, with the codes, names, users and texts the list shows. Only for a user who
-- may view, enter or change documents of that form in that process (Sal.Fun_ProcessRight); any other gets
-- no rows. Every value is an argument: no text of a caller becomes SQL.
-- On demand: p_limit documents (all when null) after the document (p_after_no, p_after_recno) in number
-- order. p_filter: the advanced search as values, an array of {"Field", "Low", "High", "Text", "Checked",
-- "Chosen"} over the fields named below (any other is refused); texts match as typed, anywhere in the
-- column; BasisNo the number of the document a row was built on. Without the amounts right
-- (Sal.Fun_ShowsSaleAmounts) the amounts are null and may not be searched.
DROP FUNCTION IF EXISTS Sal.SP_ListDocuments(text, text, text, integer, integer, integer, integer);
DROP FUNCTION IF EXISTS Sal.SP_ListDocuments(text, text, text, integer, integer, integer, integer, jsonb, integer,
                                             integer, integer);
CREATE FUNCTION Sal.SP_ListDocuments(p_fiscal_year text, p_from text, p_to text, p_process integer,
                                     p_form integer, p_recno integer DEFAULT NULL, p_company integer DEFAULT NULL,
                                     p_filter jsonb DEFAULT NULL, p_limit integer DEFAULT NULL,
                                     p_after_no integer DEFAULT NULL, p_after_recno integer DEFAULT NULL)
RETURNS TABLE (RecNo integer, Company integer, FiscalYear text, DocumentNo integer, FinalNo text,
               IndexDocument integer, DocumentDate text, DayNo integer, RefPriorForm integer,
               RefPriorIndex integer, RefProcess integer, RefForm integer, RefCustomer integer,
               RefCostCenter integer, RefSeller integer, RefCellar integer, RefSaleCenter integer,
               RefSaleMethod integer, RefDeliverySite integer, RefTreaty integer, RefProject integer,
               RefAddress integer, RefGroupCustomer integer, IndexRcptMethod integer, SerialNo integer,
               IndexStatus integer, Reserve integer, PreAmount numeric, PreCent numeric, PreAmountTot numeric,
               IsPreTot integer, SumAmount numeric, SumAdd numeric, SumDeduct numeric, SumTot numeric,
               ExternalSale integer, IssuantID integer, SeconderID integer, AdvertNo integer, IndexSell integer,
               IndexBelong integer, TreatyNo text, NoDetection text, DateDetection text, FullDes text,
               RecieptClause text, DeliveryDate text, ReqstedObject integer, RNGroupFormal integer,
               RNGroupProjectFormal integer, RNGroupCostFormal integer, RNGroupSellerFormal integer,
               DetectNumber integer, IndexDeliveryStatus integer, RNPersona_Supplier integer,
               RNCompany_Supplier integer, CodeProject text, ModifyUser text, ModifyDate timestamp(3),
               RecieptStatusIndex integer,
               taxid text, CodeCostCenter text, NameCostCenter text, CustomerCode text, CustomerName text,
               SellerCode text, SellerName text, CellarCode text, CellarName text, SaleCenterCode text,
               SaleCenterName text, SaleMethodCode text, SaleMethodName text, DeliverySiteCode text,
               DeliverySiteName text, Issuant text, Seconder text, TreatyName text, vCodeProject text,
               StatusReceipt text, Rqst text, DeliveryStatus text, SupplierCode text, SupplierName text,
               Modifier text, ModifyTime text, Status text, StatusDes text, Document text, Sell text,
               AutoBelong text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_amounts boolean := Sal.Fun_ShowsSaleAmounts();
    f record;
    v_no_lo integer; v_no_hi integer; v_date_lo text; v_date_hi text; v_serial_lo integer; v_serial_hi integer;
    v_pre_lo numeric; v_pre_hi numeric; v_sum_lo numeric; v_sum_hi numeric; v_qty_lo numeric; v_qty_hi numeric;
    v_basis_lo integer; v_basis_hi integer;
    v_customers integer[]; v_groups integer[]; v_sellers integer[]; v_projects integer[]; v_cellars integer[];
    v_treaties integer[]; v_centres integer[]; v_methods integer[]; v_sites integer[]; v_objects integer[];
    v_barcodes integer[]; v_belongs integer[]; v_rcpt integer[]; v_delivery integer[];
    v_fulldes text; v_des text; v_nodetection text;
BEGIN
    IF NOT (Sal.Fun_ProcessRight(p_process, p_form, 'view') OR Sal.Fun_ProcessRight(p_process, p_form, 'insert')
            OR Sal.Fun_ProcessRight(p_process, p_form, 'edit')) THEN
        RETURN;
    END IF;
    FOR f IN SELECT e ->> 'Field' AS Field, nullif(e ->> 'Low', '') AS Low, nullif(e ->> 'High', '') AS High,
                    nullif(e ->> 'Text', '') AS Txt,
                    (SELECT array_agg(t.v::integer) FROM jsonb_array_elements_text(
                         CASE WHEN jsonb_typeof(e -> 'Checked') = 'array' THEN e -> 'Checked' END) t(v)) AS Checked,
                    (SELECT array_agg(t.v::integer) FROM jsonb_array_elements_text(
                         CASE WHEN jsonb_typeof(e -> 'Chosen') = 'array' THEN e -> 'Chosen' END) t(v)) AS Chosen
               FROM jsonb_array_elements(CASE WHEN jsonb_typeof(p_filter) = 'array' THEN p_filter
                                              ELSE '[]'::jsonb END) e
    LOOP
        IF f.Field IN ('PreAmount', 'SumTot') AND NOT v_amounts THEN
            RAISE EXCEPTION 'no right to search sale document amounts' USING ERRCODE = 'insufficient_privilege';
        END IF;
        CASE f.Field
            WHEN 'DocumentNo' THEN v_no_lo := f.Low::integer; v_no_hi := f.High::integer;
            WHEN 'SerialNo' THEN v_serial_lo := f.Low::integer; v_serial_hi := f.High::integer;
            WHEN 'DocumentDate' THEN v_date_lo := f.Low; v_date_hi := f.High;
            WHEN 'PreAmount' THEN v_pre_lo := f.Low::numeric; v_pre_hi := f.High::numeric;
            WHEN 'SumTot' THEN v_sum_lo := f.Low::numeric; v_sum_hi := f.High::numeric;
            WHEN 'Qty' THEN v_qty_lo := f.Low::numeric; v_qty_hi := f.High::numeric;
            WHEN 'BasisNo' THEN v_basis_lo := f.Low::integer; v_basis_hi := f.High::integer;
            WHEN 'RefCustomer' THEN v_customers := f.Chosen;
            WHEN 'RefGroupCustomer' THEN v_groups := f.Chosen;
            WHEN 'RefSeller' THEN v_sellers := f.Chosen;
            WHEN 'RefProject' THEN v_projects := f.Chosen;
            WHEN 'RefCellar' THEN v_cellars := f.Chosen;
            WHEN 'RefTreaty' THEN v_treaties := f.Chosen;
            WHEN 'RefSaleCenter' THEN v_centres := f.Chosen;
            WHEN 'RefSaleMethod' THEN v_methods := f.Chosen;
            WHEN 'RefDeliverySite' THEN v_sites := f.Chosen;
            WHEN 'RNObject' THEN v_objects := f.Chosen;
            WHEN 'RNBarCode' THEN v_barcodes := f.Chosen;
            WHEN 'RefBelong' THEN v_belongs := f.Chosen;
            WHEN 'IndexRcptMethod' THEN v_rcpt := f.Checked;
            WHEN 'IndexDeliveryStatus' THEN v_delivery := f.Checked;
            WHEN 'FullDes' THEN v_fulldes := lower(f.Txt);
            WHEN 'Des' THEN v_des := lower(f.Txt);
            WHEN 'NoDetection' THEN v_nodetection := lower(f.Txt);
            ELSE RAISE EXCEPTION 'unknown sale document filter field %', f.Field
                     USING ERRCODE = 'invalid_parameter_value';
        END CASE;
    END LOOP;
    RETURN QUERY
    WITH page AS MATERIALIZED (
        SELECT * FROM Sal.Tbl_HeadDocument h
         WHERE h.Company = v_actor.Company AND h.RefForm = p_form AND h.FiscalYear = p_fiscal_year
           AND h.RefProcess = p_process
           AND (p_recno IS NULL OR h.RecNo = p_recno)
           AND (coalesce(p_from, '') = '' OR h.DocumentDate COLLATE "C" >= p_from COLLATE "C")
           AND (coalesce(p_to, '') = '' OR h.DocumentDate COLLATE "C" <= p_to COLLATE "C")
           AND (p_after_no IS NULL OR (h.DocumentNo, h.RecNo) > (p_after_no, coalesce(p_after_recno, 0)))
           AND (v_no_lo IS NULL OR h.DocumentNo >= v_no_lo) AND (v_no_hi IS NULL OR h.DocumentNo <= v_no_hi)
           AND (v_serial_lo IS NULL OR h.SerialNo >= v_serial_lo)
           AND (v_serial_hi IS NULL OR h.SerialNo <= v_serial_hi)
           AND (v_date_lo IS NULL OR h.DocumentDate COLLATE "C" >= v_date_lo COLLATE "C")
           AND (v_date_hi IS NULL OR h.DocumentDate COLLATE "C" <= v_date_hi COLLATE "C")
           AND (v_pre_lo IS NULL OR h.PreAmount >= v_pre_lo) AND (v_pre_hi IS NULL OR h.PreAmount <= v_pre_hi)
           AND (v_sum_lo IS NULL OR h.SumTot >= v_sum_lo) AND (v_sum_hi IS NULL OR h.SumTot <= v_sum_hi)
           AND (v_customers IS NULL OR h.RefCustomer = ANY (v_customers))
           AND (v_groups IS NULL OR h.RefGroupCustomer = ANY (v_groups))
           AND (v_sellers IS NULL OR h.RefSeller = ANY (v_sellers))
           AND (v_projects IS NULL OR h.RefProject = ANY (v_projects))
           AND (v_cellars IS NULL OR h.RefCellar = ANY (v_cellars))
           AND (v_treaties IS NULL OR h.RefTreaty = ANY (v_treaties))
           AND (v_centres IS NULL OR h.RefSaleCenter = ANY (v_centres))
           AND (v_methods IS NULL OR h.RefSaleMethod = ANY (v_methods))
           AND (v_sites IS NULL OR h.RefDeliverySite = ANY (v_sites))
           AND (v_rcpt IS NULL OR h.IndexRcptMethod = ANY (v_rcpt))
           AND (v_delivery IS NULL OR coalesce(h.IndexDeliveryStatus, 0) = ANY (v_delivery))
           AND (v_fulldes IS NULL OR strpos(lower(coalesce(h.FullDes, '')), v_fulldes) > 0)
           AND (v_nodetection IS NULL OR strpos(lower(coalesce(h.NoDetection::text, '')), v_nodetection) > 0)
           AND (v_des IS NULL AND v_objects IS NULL AND v_barcodes IS NULL AND v_qty_lo IS NULL
                    AND v_qty_hi IS NULL AND v_basis_lo IS NULL AND v_basis_hi IS NULL
                OR EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                            WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo
                              AND (v_des IS NULL OR strpos(lower(coalesce(d.Des, '')), v_des) > 0)
                              AND (v_objects IS NULL OR d.RNObject = ANY (v_objects))
                              AND (v_barcodes IS NULL OR d.RNBarCode = ANY (v_barcodes))
                              AND (v_qty_lo IS NULL OR d.Qty >= v_qty_lo)
                              AND (v_qty_hi IS NULL OR d.Qty <= v_qty_hi)
                              -- The number of the document the row was built on: a warehouse document's
                              -- or a sale document's.
                              AND (v_basis_lo IS NULL AND v_basis_hi IS NULL
                                   OR d.RecNoAdvert IS NOT NULL
                                      AND (SELECT CASE WHEN d.IndexAdvert BETWEEN 1000 AND 1163
                                                       THEN (SELECT w.DocumentNo FROM Tbl_Clr_DetailDocument x
                                                               JOIN Tbl_Clr_HeadDocument w
                                                                 ON w.Company = x.Company AND w.RecNo = x.RefRecNo
                                                              WHERE x.Company = d.Company AND x.DRecNo = d.RecNoAdvert)
                                                       ELSE (SELECT b.DocumentNo FROM Sal.Tbl_DetailDocument x
                                                               JOIN Sal.Tbl_HeadDocument b
                                                                 ON b.Company = x.Company AND b.RecNo = x.RefRecNo
                                                              WHERE x.Company = d.Company AND x.DRecNo = d.RecNoAdvert)
                                                  END) BETWEEN coalesce(v_basis_lo, -2147483648)
                                                           AND coalesce(v_basis_hi, 2147483647))))
           AND (v_belongs IS NULL OR EXISTS (SELECT 1 FROM Sal.Tbl_DetailBelong b
                                              WHERE b.Company = h.Company AND b.RefRecNo = h.RecNo
                                                AND b.RefBelong = ANY (v_belongs)))
         ORDER BY h.DocumentNo, h.RecNo
         LIMIT p_limit)
    SELECT h.RecNo, h.Company, h.FiscalYear::text, h.DocumentNo, h.FinalNo::text, h.IndexDocument::integer,
           h.DocumentDate::text, h.DayNo::integer, h.RefPriorForm, h.RefPriorIndex::integer, h.RefProcess,
           h.RefForm, h.RefCustomer, h.RefCostCenter, h.RefSeller, h.RefCellar, h.RefSaleCenter,
           h.RefSaleMethod, h.RefDeliverySite, h.RefTreaty, h.RefProject, h.RefAddress, h.RefGroupCustomer,
           h.IndexRcptMethod::integer, h.SerialNo, h.IndexStatus::integer, h.Reserve::integer,
           (CASE WHEN v_amounts THEN h.PreAmount END)::numeric, (CASE WHEN v_amounts THEN h.PreCent END)::numeric,
           (CASE WHEN v_amounts THEN h.PreAmountTot END)::numeric, h.IsPreTot::integer,
           (CASE WHEN v_amounts THEN h.SumAmount END)::numeric, (CASE WHEN v_amounts THEN h.SumAdd END)::numeric,
           (CASE WHEN v_amounts THEN h.SumDeduct END)::numeric, (CASE WHEN v_amounts THEN h.SumTot END)::numeric,
           h.ExternalSale::integer, h.IssuantID, h.SeconderID, h.AdvertNo, h.IndexSell::integer,
           h.IndexBelong::integer, h.TreatyNo::text, h.NoDetection::text, h.DateDetection::text, h.FullDes,
           h.RecieptClause, h.DeliveryDate::text, h.ReqstedObject::integer, h.RNGroupFormal,
           h.RNGroupProjectFormal, h.RNGroupCostFormal, h.RNGroupSellerFormal, h.DetectNumber,
           h.IndexDeliveryStatus, h.RNPersona_Supplier, h.RNCompany_Supplier, h.CodeProject::text,
           h.ModifyUser::text,
           h.ModifyDate, h.RecieptStatusIndex, h.taxid::text,
           cc.CodeCostCenter::text, cc.NameCostCenter::text, cu.CustomerCode::text, cu.CustomerName::text,
           sp.CodePersona::text,
           nullif(trim(coalesce(sp.NamePersona, '') || ' ' || coalesce(sp.FamilyPersona, '')), '')::text,
           ce.CodeCellar::text, ce.NameCellar::text, sc.SaleCenterCode::text, sc.SaleCenterName::text,
           sm.MethodCode::text, sm.MethodName::text, ds.SiteCode::text, ds.SiteName::text,
           ui.UserName::text, us.UserName::text,
           (SELECT tj.NameProject FROM Sal.Tbl_DefineTreaty t
              JOIN Tbl_Acc_DefineProject tj ON tj.Company = t.Company AND tj.RecNo = t.RefProject
             WHERE t.Company = h.Company AND t.RecNo = h.RefTreaty)::text, pr.CodeProject::text,
           (CASE h.RecieptStatusIndex WHEN 3 THEN 'تسويه' WHEN 2 THEN 'پرداخت ناقص' ELSE 'پرداخت نشده' END)::text,
           (CASE WHEN h.ReqstedObject = 1 THEN 'درخواست شده' ELSE '' END)::text,
           (CASE h.IndexDeliveryStatus WHEN 2 THEN 'تحویل شده' WHEN 1 THEN 'در جریان' ELSE '' END)::text,
           coalesce(su.CodePersona, sk.CodeCompany)::text,
           coalesce(nullif(trim(coalesce(su.NamePersona, '') || ' ' || coalesce(su.FamilyPersona, '')), ''),
                    sk.NameCompany)::text,
           um.UserName::text, to_char(h.ModifyDate, 'YYYY-MM-DD HH24:MI')::text,
           Sal.Fun_StatusName(h.IndexStatus::integer),
           (CASE WHEN coalesce(h.FullDes, '') <> '' THEN 'دارد' ELSE 'ندارد' END)::text,
           (CASE WHEN coalesce(h.AdvertNo, 0) <> 0 THEN h.AdvertNo::text ELSE 'ندارد' END)::text,
           (CASE h.IndexSell WHEN 2 THEN 'تكميل نشده' WHEN 3 THEN 'صادر شده' ELSE '' END)::text,
           (CASE h.IndexBelong WHEN 2 THEN 'تكميل نشده' WHEN 3 THEN 'محاسبه شده' ELSE '' END)::text
      FROM page h
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = h.Company AND cc.RecNo = h.RefCostCenter
      LEFT JOIN Sal.View_DefineCustomer cu ON cu.Company = h.Company AND cu.RecNo = h.RefCustomer
      LEFT JOIN Sal.Tbl_DefineSeller se ON se.Company = h.Company AND se.RecNo = h.RefSeller
      LEFT JOIN Tbl_Acc_DefinePersona sp ON sp.Company = se.Company AND sp.RecNo = se.RNPersona
      LEFT JOIN Tbl_Clr_DefineCellar ce ON ce.Company = h.Company AND ce.RecNo = h.RefCellar
      LEFT JOIN Sal.View_DefineSaleCenter sc ON sc.Company = h.Company AND sc.RecNo = h.RefSaleCenter
      LEFT JOIN Sal.Tbl_DefineSaleMethod sm ON sm.Company = h.Company AND sm.RecNo = h.RefSaleMethod
      LEFT JOIN Sal.Tbl_DefineDeliverySite ds ON ds.Company = h.Company AND ds.RecNo = h.RefDeliverySite
      LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = h.Company AND pr.RecNo = h.RefProject
      LEFT JOIN Tbl_Acc_DefinePersona su ON su.Company = h.Company AND su.RecNo = h.RNPersona_Supplier
      LEFT JOIN Tbl_Acc_DefineCompany sk ON sk.Company = h.Company AND sk.RecNo = h.RNCompany_Supplier
      LEFT JOIN Tbl_Main_DefineUser ui ON ui.Company = h.Company AND ui.UserID = h.IssuantID
      LEFT JOIN Tbl_Main_DefineUser us ON us.Company = h.Company AND us.UserID = h.SeconderID
      LEFT JOIN LATERAL (SELECT u.UserName FROM Tbl_Main_DefineUser u
                          WHERE u.Company = h.Company AND u.SQLUserName = h.ModifyUser LIMIT 1) um ON true
     ORDER BY h.DocumentNo, h.RecNo;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_ListDocuments(text, text, text, integer, integer, integer, integer, jsonb, integer, integer,
                                           integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_ListDocuments(text, text, text, integer, integer, integer, integer, jsonb, integer,
                                             integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_ListDocuments IS
    'The document list of a sale form in a process for the session user who may read it, a page at a time, filtered by structured values. Called by the sale document window (TForm_Sal_SaleDocuments.CADO_HeadDocument).';
