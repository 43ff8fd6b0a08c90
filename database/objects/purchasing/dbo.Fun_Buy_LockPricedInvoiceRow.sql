-- A purchase invoice row about to be priced, locked for the caller's transaction: the item's pricing lock
-- first, then the row and its header (Clr.Fun_LockedPriceRow: the row readable by the user, the header not
-- edit-locked elsewhere); refused when the row is not of a purchase invoice, the invoice's state is not the
-- one the window loaded (p_loaded_state) or not confirmed or priced (2-4), or the row's actual price row is
-- no longer the one the window loaded (p_loaded_price, 0 none): someone priced it meanwhile.
DROP FUNCTION IF EXISTS dbo.Fun_Buy_LockPricedInvoiceRow(integer, integer, integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_LockPricedInvoiceRow(p_company integer, p_user integer, p_drecno integer,
                                                            p_loaded_state integer, p_loaded_price integer,
                                                            p_loaded_stamp text,
                                                            OUT Head integer, OUT Qty numeric,
                                                            OUT PriceRecNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_object integer;
    v_kind integer;
    v_row record;
    v_state integer;
BEGIN
    SELECT d.RNObject, h.IndexDocument INTO v_object, v_kind
      FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE d.Company = p_company AND d.DRecNo = p_drecno;
    IF NOT FOUND OR v_kind <> 1169 THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Clr.SP_LockPricing(p_company, v_object);
    v_row := Clr.Fun_LockedPriceRow(p_company, p_user, p_drecno);
    Head := v_row.Head;
    Qty := v_row.Qty;
    SELECT h.IndexState INTO v_state FROM Tbl_Clr_HeadDocument h WHERE h.Company = p_company AND h.RecNo = Head;
    IF v_state IS DISTINCT FROM p_loaded_state THEN
        RAISE EXCEPTION '%', 'این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF v_state NOT IN (2, 3, 4) THEN
        RAISE EXCEPTION '%', 'سند در وضعیت "' || Clr.Fun_DocumentStateName(v_state) || '" می باشد و قیمت آن تغییر نمی کند.'
            USING ERRCODE = 'check_violation';
    END IF;
    PriceRecNo := coalesce((SELECT x.RecNo FROM Tbl_Clr_DetailPrice x
                             WHERE x.Company = p_company AND x.RefRecNo = p_drecno AND x.IndexKind = 2), 0);
    IF PriceRecNo <> coalesce(p_loaded_price, 0)
       OR (PriceRecNo > 0 AND dbo.Fun_Buy_InvoicePriceStamp(p_company, p_drecno) IS DISTINCT FROM p_loaded_stamp) THEN
        RAISE EXCEPTION '%', 'کاربر دیگری در حال قیمت گذاری سند می باشد، لطفا بعدا امتحان کنید!'
            USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_LockPricedInvoiceRow(integer, integer, integer, integer, integer, text) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_LockPricedInvoiceRow IS
    'Locks a purchase invoice row for its actual price under the item''s pricing lock and checks state and loaded price. Called by dbo.SP_Buy_SaveInvoicePrice and dbo.SP_Buy_DeleteInvoicePrice.';
