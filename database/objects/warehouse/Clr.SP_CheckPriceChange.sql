-- Refuses to change (p_word "ويرايش") or remove ("حذف") a stored price row that later steps rely on: posted
-- or held by an open posting, used by the pricing run up to its last pricing date, an estimate once an
-- actual price is in, an actual price once corrections or a document-wide spread are in.
CREATE OR REPLACE FUNCTION Clr.SP_CheckPriceChange(p_company integer, p_price integer, p_head integer,
                                                   p_object integer, p_word text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_price Tbl_Clr_DetailPrice%ROWTYPE;
    v_card Tbl_Clr_CardexObject%ROWTYPE;
    v_last text := Clr.Fun_LastPricingDate(p_company, p_object, p_head);
    v_lastdate text := left(v_last, 10);
BEGIN
    SELECT * INTO v_price FROM Tbl_Clr_DetailPrice p WHERE p.Company = p_company AND p.RecNo = p_price;
    SELECT * INTO v_card FROM Tbl_Clr_CardexObject c WHERE c.Company = p_company AND c.RefPrice = p_price;
    IF coalesce(v_card.AdvertNo, 0) > 0 THEN
        RAISE EXCEPTION '%', 'امکان ' || p_word || ' به دلیل صدور سند حسابداری وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    IF Clr.Fun_PriceUsedLater(p_company, v_price.RefRecNo) THEN
        RAISE EXCEPTION 'از این فرم در اسناد بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_price.IndexKind = 1 THEN
        IF v_card.IsPrice = 1 AND v_price.Date COLLATE "C" <= v_lastdate COLLATE "C" THEN
            RAISE EXCEPTION '%', 'امکان ' || p_word || ' مبلغ برآوردی به دلیل قیمت گذاری وجود ندارد. تاریخ آخرین قیمت گذاری : '
                                 || v_last USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice p
                    WHERE p.Company = p_company AND p.RefRecNo = v_price.RefRecNo AND p.IndexKind = 2) THEN
            RAISE EXCEPTION '%', 'امکان ' || p_word || ' مبلغ برآوردی به دلیل ورود مبلغ واقعی وجود ندارد.'
                USING ERRCODE = 'check_violation';
        END IF;
    ELSIF v_price.IndexKind = 2 THEN
        IF v_card.IsPrice = 1 AND v_price.Date COLLATE "C" <= v_lastdate COLLATE "C" THEN
            RAISE EXCEPTION '%', 'امکان ' || p_word || ' مبلغ واقعی به دلیل قیمت گذاری وجود ندارد. تاریخ آخرین قیمت گذاری کالا: '
                                 || v_last USING ERRCODE = 'check_violation';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice p
                    WHERE p.Company = p_company AND p.RefRecNo = v_price.RefRecNo AND p.IndexKind = 3) THEN
            RAISE EXCEPTION '%', 'امکان ' || p_word || ' مبلغ واقعی به دلیل ورود مبلغ اصلاحات وجود ندارد.'
                USING ERRCODE = 'check_violation';
        END IF;
        PERFORM Clr.SP_CheckNoSpread(p_company, p_head);
    ELSIF v_card.IsPrice = 1 THEN
        RAISE EXCEPTION '%', 'امکان ' || p_word || ' به دلیل قیمت گذاری وجود ندارد. تاریخ آخرین قیمت گذاری : ' || v_last
            USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_CheckPriceChange(integer, integer, integer, integer, text) FROM PUBLIC;
COMMENT ON FUNCTION Clr.SP_CheckPriceChange IS
    'Refuses a change of a price row later steps rely on. Called by Clr.SP_SavePrice and Clr.SP_DeletePrice.';
