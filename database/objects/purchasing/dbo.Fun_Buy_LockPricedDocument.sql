-- Locks a service purchase document for a pricing step (a price, the contract deductions) and returns it:
-- the header locked FOR UPDATE, so that two users pricing or allocating one document take turns and each
-- sees what the other left; refused when it is gone or not to be seen by the user (another issuer's only by
-- the group right to view that issuer's, system 2500), when its state is not the one the window loaded
-- (p_loaded_state, null: not asked), and at temporary (1) or posted (5).
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_LockPricedDocument(p_company integer, p_user integer, p_recno integer,
                                                          p_loaded_state integer)
RETURNS dbo.Tbl_Buy_HeadDocument LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    h Tbl_Buy_HeadDocument%ROWTYPE;
BEGIN
    SELECT * INTO h FROM Tbl_Buy_HeadDocument d WHERE d.Company = p_company AND d.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'کد خطا:7  رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF NOT Clr.Fun_IssuerAllowed(p_company, p_user, h.IssuantID, 'View') THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF h.IndexState IS DISTINCT FROM coalesce(p_loaded_state, h.IndexState) THEN
        RAISE EXCEPTION '%', 'این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF h.IndexState NOT IN (2, 3, 4) THEN
        RAISE EXCEPTION '%', 'سند در وضعیت "' || dbo.Fun_Buy_StateName(h.IndexState) || '" می باشد و قیمت آن تغییر نمی کند.'
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN h;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_LockPricedDocument(integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_LockPricedDocument IS
    'Locks a service purchase document for pricing or its deductions and checks its state. Called by dbo.SP_Buy_SavePrice, dbo.SP_Buy_DeletePrice, dbo.SP_Buy_AllocateDeductions and dbo.SP_Buy_RemoveDeductions.';
