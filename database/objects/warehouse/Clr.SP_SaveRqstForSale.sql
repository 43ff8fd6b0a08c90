-- Makes and saves the goods request of a sale document (request kind 3) from its goods rows, in the
-- caller's transaction: the requester is the sale's customer, the cost centre its sale centre, each goods
-- row of the sale a request row. A sale document is requested once: it is locked and its flag set in the
-- same transaction, so of two users asking at once the second is refused.
-- p_sale: the sale document's RecNo; p_number: the request number (0 for the next); p_date: the request
-- date; p_project: the activity when the request kind uses one. The request's own checks and rights are
-- those of Clr.SP_SaveRqstObject (right 1231); a sale document of a process the user may not view is not
-- found. Result: the request's RecNo.
DROP FUNCTION IF EXISTS Clr.SP_SaveRqstForSale(integer, integer, text, text, integer);
CREATE FUNCTION Clr.SP_SaveRqstForSale(p_sale integer, p_number integer, p_fiscal_year text, p_date text,
                                       p_project integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_sale record;
    v_recno integer;
BEGIN
    PERFORM Clr.SP_RequireRight(1231);
    SELECT s.RecNo, s.IndexStatus, s.ReqstedObject, c.RefFormal AS Customer, sc.RefFormal AS SaleCenter INTO v_sale
      FROM Sal.Tbl_HeadDocument s
      LEFT JOIN Sal.Tbl_DefineCustomer c ON c.Company = s.Company AND c.RecNo = s.RefCustomer
      LEFT JOIN Sal.Tbl_DefineSaleCenter sc ON sc.Company = s.Company AND sc.RecNo = s.RefSaleCenter
     WHERE s.Company = v_company AND s.RecNo = p_sale
       AND NOT coalesce(s.RefProcess = ANY (Clr.Fun_HiddenSaleProcesses()), false)
       FOR UPDATE OF s;
    IF NOT FOUND OR coalesce(v_sale.IndexStatus, 0) <> 2 THEN
        RAISE EXCEPTION 'سند فروش تایید شده ای انتخاب نشده است' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(v_sale.ReqstedObject, 0) = 1
       OR EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                   WHERE h.Company = v_company AND h.IndexDocument = 1163 AND h.RefIndexBase = p_sale) THEN
        RAISE EXCEPTION 'از درخواست مورد نظر در عملیاتهای بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                    WHERE d.Company = v_company AND d.RefRecNo = p_sale AND coalesce(d.KindOfService, 1) = 1) THEN
        RAISE EXCEPTION 'هیچ ردیف اطلاعاتی برای ثبت وجود ندارد!' USING ERRCODE = 'check_violation';
    END IF;
    v_recno := Clr.SP_SaveRqstObject(
        jsonb_build_object('RecNo', 0, 'Company', v_company, 'IndexState', 1, 'DocumentNo', coalesce(p_number, 0),
                           'FiscalYear', p_fiscal_year, 'RqstDate', p_date, 'IndexBase', 3,
                           'RNCellar', v_sale.Customer, 'RNCostCenter', v_sale.SaleCenter, 'RNProject', p_project,
                           'RefIndexBase', p_sale),
        (SELECT coalesce(jsonb_agg(jsonb_build_object('DRecNo', 0, 'RNBarCode', d.RNBarCode, 'RNObject', d.RNObject,
                                                      'RNScruple', d.RNScruple, 'ValueTotal', d.Qty::text,
                                                      'Des', d.Des) ORDER BY d.Row, d.DRecNo), '[]')
           FROM Sal.Tbl_DetailDocument d
          WHERE d.Company = v_company AND d.RefRecNo = p_sale AND coalesce(d.KindOfService, 1) = 1));
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveRqstForSale(integer, integer, text, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SaveRqstForSale(integer, integer, text, text, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_SaveRqstForSale IS
    'Makes and saves the goods request of a confirmed sale document from its goods rows, once. Called by the warehouse''s service for the sales module (ISaleGoodsRequest).';
