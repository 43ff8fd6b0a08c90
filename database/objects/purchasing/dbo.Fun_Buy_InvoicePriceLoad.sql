-- The actual price of a purchase invoice row as the pricing window shows it (right 2150, the session's own
-- company, a row the user reads): the price row's columns by name (lower case; none before one is saved), its
-- stamp, the row's quantity, and why its actual price may not be entered or changed now (empty when it may).
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_InvoicePriceLoad(p_drecno integer)
RETURNS jsonb LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_price jsonb;
    v_qty numeric;
    v_recno integer;
BEGIN
    PERFORM Clr.SP_RequireRight(2150);
    SELECT coalesce(d.Value, d.PriValue) INTO v_qty
      FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE d.Company = v_actor.Company AND d.DRecNo = p_drecno AND h.IndexDocument = 1169
       AND Clr.Fun_IssuerAllowed(v_actor.Company, v_actor.UserID, h.IssuantID, 'View');
    IF NOT FOUND THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT (SELECT jsonb_object_agg(lower(e.key), e.value) FROM jsonb_each(to_jsonb(p)) e), p.RecNo
      INTO v_price, v_recno FROM Tbl_Clr_DetailPrice p
     WHERE p.Company = v_actor.Company AND p.RefRecNo = p_drecno AND p.IndexKind = 2;
    RETURN jsonb_build_object('price', coalesce(v_price, '{}'::jsonb),
                              'stamp', dbo.Fun_Buy_InvoicePriceStamp(v_actor.Company, p_drecno),
                              'qty', v_qty,
                              'refusal', Clr.Fun_PriceEditRefusal(p_drecno, 2, coalesce(v_recno, 0)));
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_InvoicePriceLoad(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_InvoicePriceLoad(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_InvoicePriceLoad IS
    'The actual price of a purchase invoice row, its stamp and refusal, as the pricing window shows it. Called by BuyInvoicePricingData::fLoad.';
