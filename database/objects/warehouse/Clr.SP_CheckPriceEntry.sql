-- Whether a price of kind p_kind of a document row may be entered (p_price 0) or changed (p_price the price
-- row) at all, before its values are looked at: the row's own price of that kind (one estimate, one actual
-- price; what another user saved meanwhile counts), the order of the kinds (no estimate once the actual price
-- is in, no actual price once corrections are, no correction over a price that can still be changed), the
-- checks of a change of a stored price, a document-wide spread under an actual price, the item's pricing
-- method, and no posting run holding the row's stock-card rows. Raises the refusal.
CREATE OR REPLACE FUNCTION Clr.SP_CheckPriceEntry(p_company integer, p_head integer, p_document integer, p_object integer,
                                                  p_style integer, p_drecno integer, p_kind integer, p_price integer)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_held text := Clr.Fun_PostingHeld(p_company, p_object, NULL, p_drecno);
BEGIN
    IF v_held IS NOT NULL THEN
        RAISE EXCEPTION 'امکان ويرايش به دلیل باز بودن فرم صدور سند حسابداری وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    -- A new correction is still the way to change such a row's value.
    IF (p_kind IN (1, 2) OR coalesce(p_price, 0) > 0) AND Clr.Fun_PriceUsedLater(p_company, p_drecno) THEN
        RAISE EXCEPTION 'از این فرم در اسناد بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(p_price, 0) > 0 THEN
        PERFORM 1 FROM Tbl_Clr_DetailPrice x
         WHERE x.Company = p_company AND x.RecNo = p_price AND x.RefRecNo = p_drecno AND x.IndexKind = p_kind;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Clr.SP_CheckPriceChange(p_company, p_price, p_head, p_object, 'ويرايش');
    ELSIF p_kind IN (1, 2) AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice x
                                        WHERE x.Company = p_company AND x.RefRecNo = p_drecno
                                          AND x.IndexKind = p_kind) THEN
        RAISE EXCEPTION 'کاربر دیگری در حال قیمت گذاری سند می باشد، لطفا بعدا امتحان کنید!'
            USING ERRCODE = 'check_violation';
    ELSIF p_kind = 1 AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice x
                                  WHERE x.Company = p_company AND x.RefRecNo = p_drecno AND x.IndexKind = 2) THEN
        RAISE EXCEPTION 'امکان ويرايش مبلغ برآوردی به دلیل ورود مبلغ واقعی وجود ندارد.' USING ERRCODE = 'check_violation';
    ELSIF p_kind = 2 AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice x
                                  WHERE x.Company = p_company AND x.RefRecNo = p_drecno AND x.IndexKind = 3) THEN
        RAISE EXCEPTION 'امکان ويرايش مبلغ واقعی به دلیل ورود مبلغ اصلاحات وجود ندارد.' USING ERRCODE = 'check_violation';
    ELSIF p_kind = 3 THEN
        -- A correction is for what the pricing run has used; a price it has not can still be changed.
        IF Clr.Fun_PricesOpen(p_company, p_drecno, 2) THEN
            RAISE EXCEPTION 'امکان تغییر مبلغ واقعی وجود دارد' USING ERRCODE = 'check_violation';
        ELSIF Clr.Fun_PricesOpen(p_company, p_drecno, 3) THEN
            RAISE EXCEPTION 'امکان تغییر مبلغ اصلاحات قبلی وجود دارد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF p_kind = 2 THEN
        PERFORM Clr.SP_CheckNoSpread(p_company, p_head);
    END IF;
    IF p_style = 0 AND p_document <> 1169 THEN
        RAISE EXCEPTION 'روش قیمت گذاری مشخص نشده است! روش کالا را در «کالا» > «روشهاي قيمت گذاري» انتخاب کنید.' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CheckPriceEntry(integer, integer, integer, integer, integer, integer, integer, integer) FROM PUBLIC;
COMMENT ON FUNCTION Clr.SP_CheckPriceEntry IS
    'Refuses entering or changing a price of a kind before its values are looked at. Called by Clr.SP_SavePrice and Clr.Fun_PriceEditRefusal.';
