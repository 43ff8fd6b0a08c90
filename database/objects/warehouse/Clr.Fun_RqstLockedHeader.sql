-- A stored goods request of the actor's company, locked with its rows for a change, whose state is the one the caller
-- loaded: refused when it is gone or not a request, and when another user changed its state since.
CREATE OR REPLACE FUNCTION Clr.Fun_RqstLockedHeader(p_company integer, p_recno integer, p_loaded_state integer)
RETURNS Tbl_Clr_HeadDocument LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row Tbl_Clr_HeadDocument%ROWTYPE;
BEGIN
    SELECT * INTO v_row FROM Tbl_Clr_HeadDocument h
     WHERE h.Company = p_company AND h.RecNo = p_recno AND h.IndexDocument = 1163 FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    -- Its rows too: a document serving them locks them, so a change of what was confirmed waits for it.
    PERFORM 1 FROM Tbl_Clr_DetailDocument d WHERE d.Company = p_company AND d.RefRecNo = p_recno
     ORDER BY d.DRecNo FOR UPDATE;
    IF v_row.IndexState IS DISTINCT FROM p_loaded_state THEN
        RAISE EXCEPTION 'این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    RETURN v_row;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_RqstLockedHeader(integer, integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION Clr.Fun_RqstLockedHeader IS
    'A goods request header locked for a change, refused when gone or changed in state elsewhere. Called by the goods request functions.';
