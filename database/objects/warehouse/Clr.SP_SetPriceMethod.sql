-- Sets how a stored surplus (1012) or return (1041, 1042, 1044) of the session's fiscal year p_fiscal_year is
-- priced: 0 by hand, 1 by the pricing method, 2 by the last purchase rate (AutoPrice 0, 1, 1), with the kind's
-- pricing right. Refused while one of its rows is priced, past the confirmation's state (priced, posted), or
-- when its stored state is not p_loaded_state, the state the caller shows. The save keeps what this sets for
-- those kinds' stored documents.
CREATE OR REPLACE FUNCTION Clr.SP_SetPriceMethod(p_recno integer, p_method integer, p_loaded_state integer,
                                                 p_fiscal_year text, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_old Tbl_Clr_HeadDocument%ROWTYPE;
    v_count integer;
BEGIN
    IF p_method IS NULL OR p_method NOT IN (0, 1, 2) THEN
        RAISE EXCEPTION 'مبنای قیمت گذاری نامعتبر است.' USING ERRCODE = 'check_violation';
    END IF;
    v_old := Clr.Fun_LockedHeader(v_actor.Company, v_actor.UserID, p_recno);
    PERFORM Clr.SP_RequireRight((SELECT r.PricingRight FROM Clr.Tbl_DocumentKindRights r
                                  WHERE r.IndexDocument = v_old.IndexDocument));
    IF v_old.IndexDocument NOT IN (1012, 1041, 1042, 1044) OR v_old.FiscalYear IS DISTINCT FROM p_fiscal_year THEN
        RAISE EXCEPTION 'مبنای قیمت گذاری این سند قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_old.IndexState IS DISTINCT FROM p_loaded_state THEN
        RAISE EXCEPTION 'این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    SELECT count(*) INTO v_count FROM Tbl_Clr_DetailDocument d
     WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno AND d.DIndexState >= 3;
    IF v_count > 0 OR v_old.IndexState >= 3 THEN
        RAISE EXCEPTION '%', greatest(v_count, 1) || ' ردیف از اقلام این سند قیمت گذاری شده است، در صورت تمایل برای'
            || ' تغییر شرط قیمت گذاری برگشت از قیمت گذاری صورت پذیرد ' USING ERRCODE = 'check_violation';
    END IF;
    -- The header's state rule lets the basis change while no row is priced.
    UPDATE Tbl_Clr_HeadDocument h SET PriceMethod = p_method, AutoPrice = CASE WHEN p_method = 0 THEN 0 ELSE 1 END,
                                      ModifyUser = session_user::text,
                                      ModifyDate = to_char(localtimestamp, 'YYYY-MM-DD HH24:MI:SS')
     WHERE h.Company = v_actor.Company AND h.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SetPriceMethod(integer, integer, integer, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SetPriceMethod(integer, integer, integer, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SetPriceMethod IS
    'Sets the price type of a stored surplus or return document while none of its rows is priced. Called by CellarDocumentsData::pSetPriceMethod.';
