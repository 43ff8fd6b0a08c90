-- A stored purchase request or order of the company, locked with its lines for a change, whose kind and
-- version are the ones the caller loaded: refused when it is gone, and when another user saved it since.
CREATE OR REPLACE FUNCTION Clr.Fun_OrderBuyLockedHeader(p_company integer, p_recno integer, p_kind integer,
                                                        p_version integer)
RETURNS Clr.Tbl_HeadOrderBuy LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row Clr.Tbl_HeadOrderBuy%ROWTYPE;
BEGIN
    SELECT * INTO v_row FROM Clr.Tbl_HeadOrderBuy h
     WHERE h.Company = p_company AND h.RecNo = p_recno AND h.IndexDocument = p_kind FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM 1 FROM Clr.Tbl_DetailOrderBuy d WHERE d.Company = p_company AND d.RefRecNo = p_recno
     ORDER BY d.DRecNo FOR UPDATE;
    IF v_row.Version IS DISTINCT FROM p_version THEN
        RAISE EXCEPTION 'این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    RETURN v_row;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_OrderBuyLockedHeader(integer, integer, integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION Clr.Fun_OrderBuyLockedHeader IS
    'A purchase request or order header locked with its lines, refused when gone or saved elsewhere since it was loaded. Called by the purchase order functions.';
