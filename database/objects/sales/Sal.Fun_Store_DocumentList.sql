-- The shop document lists: the company's shop documents dated p_from to p_to (ends included), oldest change
-- first, read as the caller: the row security of the shop tables holds, so a document of a process the
-- user may not view (Sal.Fun_HiddenProcesses) is listed with none of its rows.
-- p_type: 1 documents, 2 the customer's sales (one line a document); 3 the item's sales, 4 the item's sales to
-- the customer (one line a row of the item, its quantity, amount, deductions, additions and net amount).
-- p_scoped: the shop document window's lists: type 1 the documents of process p_process at the session user's
-- own cash boxes, types 2 to 4 sale processes only, of customer p_customer (2, 4) and item p_item (3, 4); the
-- quick invoice's list is not scoped.
-- p_statuses: the statuses listed (empty or null: all); p_sent and p_delivered: 0 all, 1 sent (delivered)
-- only, 2 not sent (not delivered) only.
DROP FUNCTION IF EXISTS Sal.Fun_Store_DocumentList(varchar, varchar, integer, boolean, integer, integer, integer,
                                                   integer[], integer, integer);
CREATE OR REPLACE FUNCTION Sal.Fun_Store_DocumentList(p_from varchar, p_to varchar, p_type integer, p_scoped boolean,
                                                      p_process integer, p_customer integer, p_item integer,
                                                      p_statuses integer[], p_sent integer, p_delivered integer)
RETURNS TABLE (Id integer, DocumentNo integer, DocumentDate varchar, SaleTime varchar, IndexStatus smallint,
               Status varchar, ProcessName varchar, CustomerCode varchar, CustomerName varchar, SellerName varchar,
               CellarName varchar, CodeObject varchar, NameObject varchar, SumQty numeric, SumAmount numeric,
               SumDeduct numeric, SumAdd numeric, TotalAmount numeric, RecieptMethod varchar, NameAccount varchar,
               NameCashBox varchar, Issuant varchar, Seconder varchar, Tell varchar, FullDes varchar,
               SalDocumentNo integer, AdvertNo integer, IndexCellar integer, SaleCenterName varchar,
               NameProject varchar, SiteName varchar, GroupName varchar, SupplierName varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := Main.Fun_SessionUser();
    v_rows boolean := p_type IN (3, 4);
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        v_user := 0;
    END IF;
    RETURN QUERY
    SELECT h.Id, h.DocumentNo, h.DocumentDate::varchar, h.SaleTime::varchar, h.IndexStatus, h.Status::varchar,
           h.ProcessName::varchar, h.CustomerCode::varchar, h.CustomerName::varchar, h.SellerName::varchar,
           h.CellarName::varchar, o.CodeObject::varchar, o.NameObject::varchar,
           CASE WHEN v_rows THEN r.Qty ELSE h.SumQty END::numeric,
           round(CASE WHEN v_rows THEN r.Qty * r.Rate ELSE h.SumAmount END)::numeric,
           CASE WHEN v_rows THEN coalesce(r.SumDeductions, 0) ELSE h.SumDeduct END::numeric,
           CASE WHEN v_rows THEN coalesce(r.SumAdditions, 0) ELSE h.SumAdd END::numeric,
           round(CASE WHEN v_rows THEN r.Qty * r.Rate + coalesce(r.SumAdditions, 0) - coalesce(r.SumDeductions, 0)
                      ELSE h.TotalAmount END)::numeric,
           h.RecieptMethod::varchar, CASE WHEN v_rows THEN NULL ELSE h.NameAccount END::varchar,
           h.NameCashBox::varchar, h.Issuant::varchar, h.Seconder::varchar, h.Tell::varchar, h.FullDes::varchar,
           h.SalDocumentNo, h.AdvertNo, h.IndexCellar::integer, h.SaleCenterName::varchar, h.NameProject::varchar,
           h.SiteName::varchar, h.GroupName::varchar, h.SupplierName::varchar
      FROM Sal.View_Store_HeadDocuments h
      LEFT JOIN Sal.View_Store_Rows r ON v_rows AND r.Company = h.Company AND r.Id_Tbl_Store_HeadDocument = h.Id
                                              AND r.RecNo_Object = p_item
      LEFT JOIN Sal.View_ObjectsAndServicesNew o ON o.Company = r.Company AND o.RecNo = r.RecNo_Object
                                                AND o.KindOfService = r.KindOfService
     WHERE h.Company = v_company
       AND h.DocumentDate COLLATE "C" >= p_from COLLATE "C" AND h.DocumentDate COLLATE "C" <= p_to COLLATE "C"
       AND (coalesce(cardinality(p_statuses), 0) = 0 OR h.IndexStatus = ANY (p_statuses))
       AND (coalesce(p_sent, 0) = 0 OR (p_sent = 1) = (h.AdvertNo IS NOT NULL))
       AND (coalesce(p_delivered, 0) = 0 OR (p_delivered = 1) = (coalesce(h.IndexCellar, 0) = 3))
       AND (NOT v_rows OR r.Id IS NOT NULL)
       AND (NOT coalesce(p_scoped, false)
            OR (p_type = 1 AND h.RecNo_Process = p_process
                AND h.Id_StoreCashBox IN (SELECT m.Id_StoreCash FROM Sal.Tbl_Store_DefaultInfo m
                                           WHERE m.Company = v_company AND m.IndexTypeProccess = 7 AND m.UserId = v_user))
            OR (p_type IN (2, 3, 4) AND h.IndexTypeProcess = 1
                AND (p_type = 3 OR h.RecNo_Customer = p_customer)))
     ORDER BY h.ModifyDate, h.DocumentNo, r.Row;
END $$;
GRANT EXECUTE ON FUNCTION Sal.Fun_Store_DocumentList(varchar, varchar, integer, boolean, integer, integer, integer,
                                                     integer[], integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_Store_DocumentList IS
    'The shop document lists by date, status, sending and delivery. Called by StoreSendData::fList.';
