-- Locks a purchase invoice for a step on its contract deductions and returns its header: the header locked
-- for the caller's transaction (Clr.Fun_LockedHeader: readable by the user, not edit-locked elsewhere); refused
-- when it is not a purchase invoice, its state is not the one the window loaded or not confirmed or priced
-- (2-4), any of its rows is posted (a row at 5, or a stock-card row with a voucher), or, unless p_removing, a
-- row has no actual price.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_LockDeductedInvoice(p_company integer, p_user integer, p_recno integer,
                                                           p_loaded_state integer, p_removing boolean)
RETURNS dbo.Tbl_Clr_HeadDocument LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    h Tbl_Clr_HeadDocument%ROWTYPE;
BEGIN
    h := Clr.Fun_LockedHeader(p_company, p_user, p_recno);
    IF h.IndexDocument IS DISTINCT FROM 1169 THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF h.IndexState IS DISTINCT FROM p_loaded_state THEN
        RAISE EXCEPTION '%', 'این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF h.IndexState NOT IN (2, 3, 4) THEN
        RAISE EXCEPTION '%', 'سند در وضعیت "' || Clr.Fun_DocumentStateName(h.IndexState) || '" می باشد و قیمت آن تغییر نمی کند.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d WHERE d.Company = p_company AND d.RefRecNo = p_recno
                  AND (d.DIndexState >= 5
                       OR EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject c WHERE c.Company = d.Company
                                     AND c.RefDRecNo = d.DRecNo AND coalesce(c.AdvertNo, 0) > 0))) THEN
        RAISE EXCEPTION '%', 'ردیف سند در وضعیت حسابداری است و قابل تسهیم نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT p_removing AND EXISTS (
           SELECT 1 FROM Tbl_Clr_DetailDocument d WHERE d.Company = p_company AND d.RefRecNo = p_recno
              AND coalesce((SELECT p.SumTot FROM Tbl_Clr_DetailPrice p WHERE p.Company = d.Company
                               AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2), 0) = 0) THEN
        RAISE EXCEPTION '%', 'برای همه اقلام قیمت گذاری واقعی انجام نشده است.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN h;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_LockDeductedInvoice(integer, integer, integer, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_LockDeductedInvoice IS
    'Locks a purchase invoice for its contract deductions and checks state, posted and unpriced rows. Called by dbo.SP_Buy_AllocateInvoiceDeductions and dbo.SP_Buy_RemoveInvoiceDeductions.';
