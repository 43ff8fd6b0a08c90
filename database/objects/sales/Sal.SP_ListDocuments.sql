-- The document list of the sale document window: the session company's documents of one form in one
-- process and fiscal year (by its start date), within a date range when one is given (empty texts: none),
-- or the one document p_recno, with the codes, names, users and texts the list shows. Only for a user who
-- may view, enter or change documents of that form in that process (Sal.Fun_ProcessRight); any other gets
-- no rows. Every value is an argument: no text of a caller becomes SQL.
DROP FUNCTION IF EXISTS Sal.SP_ListDocuments(text, text, text, integer, integer, integer, integer);
CREATE FUNCTION Sal.SP_ListDocuments(p_fiscal_year text, p_from text, p_to text, p_process integer,
                                     p_form integer, p_recno integer DEFAULT NULL, p_company integer DEFAULT NULL)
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
BEGIN
    IF NOT (Sal.Fun_ProcessRight(p_process, p_form, 'view') OR Sal.Fun_ProcessRight(p_process, p_form, 'insert')
            OR Sal.Fun_ProcessRight(p_process, p_form, 'edit')) THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT h.RecNo, h.Company, h.FiscalYear::text, h.DocumentNo, h.FinalNo::text, h.IndexDocument::integer,
           h.DocumentDate::text, h.DayNo::integer, h.RefPriorForm, h.RefPriorIndex::integer, h.RefProcess,
           h.RefForm, h.RefCustomer, h.RefCostCenter, h.RefSeller, h.RefCellar, h.RefSaleCenter,
           h.RefSaleMethod, h.RefDeliverySite, h.RefTreaty, h.RefProject, h.RefAddress, h.RefGroupCustomer,
           h.IndexRcptMethod::integer, h.SerialNo, h.IndexStatus::integer, h.Reserve::integer,
           h.PreAmount::numeric, h.PreCent::numeric, h.PreAmountTot::numeric, h.IsPreTot::integer,
           h.SumAmount::numeric, h.SumAdd::numeric, h.SumDeduct::numeric, h.SumTot::numeric,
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
           ui.UserName::text, us.UserName::text, NULL::text, pr.CodeProject::text,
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
      FROM Sal.Tbl_HeadDocument h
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
     WHERE h.Company = v_actor.Company AND h.RefProcess = p_process AND h.RefForm = p_form
       AND h.FiscalYear = p_fiscal_year
       AND (p_recno IS NULL OR h.RecNo = p_recno)
       AND (coalesce(p_from, '') = '' OR h.DocumentDate COLLATE "C" >= p_from COLLATE "C")
       AND (coalesce(p_to, '') = '' OR h.DocumentDate COLLATE "C" <= p_to COLLATE "C")
     ORDER BY h.DocumentNo, h.RecNo;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_ListDocuments(text, text, text, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_ListDocuments(text, text, text, integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_ListDocuments IS
    'The document list of a sale form in a process for the session user who may read it. Called by the sale document window (TForm_Sal_SaleDocuments.CADO_HeadDocument).';
