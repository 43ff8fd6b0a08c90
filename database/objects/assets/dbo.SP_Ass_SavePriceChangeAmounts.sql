-- Saves the purchase of a price change by renewal (3543, kinds 1 and 2) on its header: p RialDiscount,
-- CentDiscount (percent), PriceFix, PriceOther, MaxPricePaper, FactorNo and the seller (RNPersona or
-- RNCompany, an active person or company). The price is the change's own amount, which only the change's
-- save alters (it rewrites the threads); the cost price and the percent's rials are worked out here.
-- Under the amounts' right (3624); refused for a posted change, and changed amounts while the change is
-- held (a later operation or depreciation from its date on). p_version: the version of the change
-- ('ass.modify') its window read; one changed since is refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS dbo.SP_Ass_SavePriceChangeAmounts(integer, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Ass_SavePriceChangeAmounts(p_recno integer, p jsonb, p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_head Tbl_Ass_HeadModify;
    v_discount numeric := round(coalesce((p ->> 'RialDiscount')::numeric, 0), 0);
    v_percent numeric := coalesce((p ->> 'CentDiscount')::numeric, 0);
    v_fix numeric := round(coalesce((p ->> 'PriceFix')::numeric, 0), 0);
    v_other numeric := round(coalesce((p ->> 'PriceOther')::numeric, 0), 0);
    v_residual numeric := round(coalesce((p ->> 'MaxPricePaper')::numeric, 0), 0);
    v_persona integer := (p ->> 'RNPersona')::integer;
    v_seller_company integer := (p ->> 'RNCompany')::integer;
    v_cent numeric;
    v_held text;
BEGIN
    PERFORM Clr.SP_RequireRight(3624);
    SELECT * INTO v_head FROM Tbl_Ass_HeadModify h
     WHERE h.Company = v_company AND h.RecNo = p_recno AND h.IndexDocument = 3543 FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'سند وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('ass.modify', v_company, ARRAY[p_recno::text], p_version);
    IF v_head.AdvertNo > 0 THEN
        RAISE EXCEPTION '%', 'برای این سند حسابداری صادر شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_head.IndexStatus NOT IN (1, 2) THEN
        RAISE EXCEPTION '%', 'تجدید ارزیابی و کاهش ارزش مبلغ خرید ندارند.' USING ERRCODE = 'check_violation';
    END IF;
    IF least(v_discount, v_fix, v_other, v_residual) < 0 THEN
        RAISE EXCEPTION '%', 'مبلغ منفی پذیرفته نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_percent < 0 OR v_percent > 100 THEN
        RAISE EXCEPTION '%', 'تخفيف درصد باید در بازه 0 تا 100 باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_persona IS NOT NULL AND v_seller_company IS NOT NULL THEN
        RAISE EXCEPTION '%', 'فروشنده یک شخص یا یک شرکت است.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(v_persona, v_seller_company) IS NOT NULL AND NOT EXISTS (
           SELECT 1 FROM View_Acc_ListFormal f
            WHERE f.Company = v_company AND f.Active = 1 AND f.StateFormal = CASE WHEN v_persona IS NOT NULL THEN 2 ELSE 3 END
              AND f.RecNo = coalesce(v_persona, v_seller_company)) THEN
        RAISE EXCEPTION '%', 'فروشنده وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    v_cent := round(v_head.Price * v_percent / 100, 0);
    IF (v_head.RialDiscount, v_head.CentDiscount, v_head.PriceFix, v_head.PriceOther, v_head.MaxPricePaper)
           IS DISTINCT FROM (v_discount, v_percent, v_fix, v_other, v_residual) THEN
        v_held := dbo.Fun_Ass_PriceChangeHeld(v_company, v_head.RecNo);
        IF v_held IS NOT NULL THEN
            RAISE EXCEPTION '%', v_held USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    UPDATE Tbl_Ass_HeadModify h
       SET RialDiscount = v_discount, CentDiscount = v_percent, RialCentDiscount = v_cent, PriceFix = v_fix,
           PriceOther = v_other, Total = h.Price - v_discount - v_cent + v_fix + v_other, MaxPricePaper = v_residual,
           FactorNo = left(p ->> 'FactorNo', 10), RNPersona = v_persona, RNCompany = v_seller_company
     WHERE h.Company = v_company AND h.RecNo = v_head.RecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_SavePriceChangeAmounts(integer, jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Ass_SavePriceChangeAmounts(integer, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Ass_SavePriceChangeAmounts IS
    'Saves the purchase amounts and seller of a renewal price change under right 3624, refusing a posted or held change. Called by pAssSavePriceChangeAmounts (the account window).';
