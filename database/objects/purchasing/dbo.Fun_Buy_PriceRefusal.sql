-- What the pricing window asks before it opens a row's actual price for editing or deletes it: why the
-- session's user may not (no pricing right 2106, the document not to be seen, at temporary or posted, or
-- dbo.Fun_Buy_PriceChangeRefusal), null when it may. The save and the delete ask the same again under their
-- locks.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_PriceRefusal(p_drecno integer, p_action text)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    h record;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT coalesce(Main.Fun_HasRight(2106), false) THEN
        RETURN 'کاربر اجازه اين عمل را ندارد';
    END IF;
    SELECT d.IssuantID, d.IndexState INTO h FROM Tbl_Buy_HeadDocument d
      JOIN Tbl_Buy_DetailDocument r ON r.Company = d.Company AND r.RefRecNo = d.RecNo
     WHERE d.Company = v_actor.Company AND r.DRecNo = p_drecno;
    IF NOT FOUND OR NOT Clr.Fun_IssuerAllowed(v_actor.Company, v_actor.UserID, h.IssuantID, 'View') THEN
        RETURN 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.';
    END IF;
    IF h.IndexState NOT IN (2, 3, 4) THEN
        RETURN 'سند در وضعیت "' || dbo.Fun_Buy_StateName(h.IndexState) || '" می باشد و قیمت آن تغییر نمی کند.';
    END IF;
    RETURN dbo.Fun_Buy_PriceChangeRefusal(v_actor.Company, p_drecno, p_action);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_PriceRefusal(integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_PriceRefusal(integer, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_PriceRefusal IS
    'Why the session user may not change a service purchase row''s actual price; null when it may. Called by the pricing window (BuyServicePricing::fPriceRefusal).';
