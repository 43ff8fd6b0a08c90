-- Saves one price of a warehouse document row by hand (p_kind 1 estimated, 2 actual, 3 corrective; p_price
-- the price row edited, 0 for a new one) from what the pricing window holds (p: keys named as the price
-- row's columns, amounts as typed), in one transaction with the document row locked: the checks, the totals
-- worked out here (Clr.Fun_PriceTotals; the document-wide shares kept as stored), the part the row adds to
-- the document row's value (its total less the other price rows'), the price row, the user's staging row,
-- the stock-card row with its layer and ranking, and the states. A second estimate or actual price of one
-- row is refused: it is what another user saved meanwhile. p_version: the version of the price row edited
-- ('clr.price') as its window read it; a stored price changed or removed since is refused (SQLSTATE TV001).
-- Returns the price row and what it holds.
DROP FUNCTION IF EXISTS Clr.SP_SavePrice(integer, integer, integer, jsonb, integer);
DROP FUNCTION IF EXISTS Clr.SP_SavePrice(integer, integer, integer, jsonb, integer, bigint);
CREATE FUNCTION Clr.SP_SavePrice(p_drecno integer, p_kind integer, p_price integer, p jsonb,
                                 p_company integer DEFAULT NULL, p_version bigint DEFAULT NULL,
                                 OUT RecNo integer, OUT SumTot numeric, OUT Tot numeric, OUT TotValuta numeric,
                                 OUT RialTax numeric, OUT RialToll numeric, OUT RowState integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_row record;
    v_old Tbl_Clr_DetailPrice%ROWTYPE;
    v_date text := nullif(btrim(coalesce(p ->> 'date', '')), '');
    v_last text;
    v_totals jsonb;
    v_rate numeric;
    v_amount numeric;
    v_currency numeric := 0;
BEGIN
    IF p_kind NOT IN (1, 2, 3) THEN
        RAISE EXCEPTION 'unknown price kind %', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    -- The item's pricing lock before the row's, as the pricing run takes them: the price row and its
    -- stock-card row are written while no pricing, take-back or rounding of the item runs.
    PERFORM Clr.SP_LockPricing(v_actor.Company, d.RNObject) FROM Tbl_Clr_DetailDocument d
     WHERE d.Company = v_actor.Company AND d.DRecNo = p_drecno;
    v_row := Clr.Fun_LockedPriceRow(v_actor.Company, v_actor.UserID, p_drecno);
    IF coalesce(p_price, 0) <> 0 THEN
        PERFORM Main.SP_CheckRecordVersion('clr.price', v_actor.Company, ARRAY[p_price::text], p_version);
    END IF;
    PERFORM Clr.SP_CheckPriceEntry(v_actor.Company, v_row.Head, v_row.IndexDocument, v_row.RNObject, v_row.StylePrice,
                                   p_drecno, p_kind, p_price);
    SELECT * INTO v_old FROM Tbl_Clr_DetailPrice x
     WHERE x.Company = v_actor.Company AND x.RecNo = p_price AND x.RefRecNo = p_drecno AND x.IndexKind = p_kind;

    v_last := Clr.Fun_LastPricingDate(v_actor.Company, v_row.RNObject, v_row.Head);
    v_rate := Clr.Fun_JsonNumber(p, CASE p_kind WHEN 1 THEN 'rate' ELSE 'ratefactor' END);
    v_amount := Clr.Fun_JsonNumber(p, CASE p_kind WHEN 1 THEN 'sumtot' ELSE 'totfactor' END);
    IF p_kind = 1 THEN
        IF v_date IS NULL OR NOT dbo.Fun_Main_ValidSolarDate(v_date) THEN
            RAISE EXCEPTION 'لطفا تاریخ برآوردی را وارد کنيد.' USING ERRCODE = 'check_violation';
        ELSIF v_date COLLATE "C" < v_row.DocumentDate COLLATE "C" THEN
            RAISE EXCEPTION 'تاریخ برآوردی نمی تواند از تاریخ رسید کمتر باشد.' USING ERRCODE = 'check_violation';
        ELSIF v_rate = 0 THEN
            RAISE EXCEPTION 'لطفا نرخ برآوردی را وارد کنيد.' USING ERRCODE = 'check_violation';
        ELSIF v_rate < 1 THEN
            RAISE EXCEPTION 'نرخ ورودی باید برابر یا بزرگتر از یک ریال باشد' USING ERRCODE = 'check_violation';
        ELSIF v_amount = 0 THEN
            RAISE EXCEPTION 'لطفا مبلغ برآوردی را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;
        SumTot := round(v_amount, 0);
    ELSIF p_kind = 2 THEN
        v_date := coalesce(v_date, v_row.DocumentDate);
        IF NOT dbo.Fun_Main_ValidSolarDate(v_date) THEN
            RAISE EXCEPTION 'لطفا تاریخ واقعی را وارد کنيد.' USING ERRCODE = 'check_violation';
        ELSIF v_date <> v_row.DocumentDate THEN
            RAISE EXCEPTION 'تاریخ واقعی باید با تاریخ رسید یکی باشد.' USING ERRCODE = 'check_violation';
        ELSIF v_rate < 0 OR v_amount < 0 THEN
            RAISE EXCEPTION 'لطفا نرخ واقعی را وارد کنيد.' USING ERRCODE = 'check_violation';
        ELSIF Clr.Fun_JsonNumber(p, 'centdiscount') NOT BETWEEN 0 AND 100 THEN
            RAISE EXCEPTION 'لطفا درصد تخفیف را وارد کنيد.' USING ERRCODE = 'check_violation';
        ELSIF Clr.Fun_JsonNumber(p, 'tax') NOT BETWEEN 0 AND 100 THEN
            RAISE EXCEPTION 'لطفا درصد مالیات بر ارزش افزوده را وارد کنيد.' USING ERRCODE = 'check_violation';
        ELSIF Clr.Fun_JsonNumber(p, 'toll') NOT BETWEEN 0 AND 100 THEN
            RAISE EXCEPTION 'لطفا درصد عوارض بر ارزش افزوده را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;
        -- The document-wide shares and deductions are the spread's, never the window's.
        v_totals := Clr.Fun_PriceTotals((p - 'fixedcentdiscount') || jsonb_build_object(
                        'rialdiscountgeneric', coalesce(v_old.RialDiscountGeneric, 0),
                        'costcarrygeneric', coalesce(v_old.CostCarryGeneric, 0),
                        'statutorydeductions', coalesce(v_old.StatutoryDeductions, 0)), v_actor.Company);
        IF (v_totals ->> 'SumTotal')::numeric < 0 THEN
            RAISE EXCEPTION 'جمع کل نمی تواند منفی باشد.' USING ERRCODE = 'check_violation';
        ELSIF round((v_totals ->> 'SumTot')::numeric, 3) <= 0 THEN
            RAISE EXCEPTION 'جمع کل نمی تواند صفر باشد.' USING ERRCODE = 'check_violation';
        END IF;
        SumTot := (v_totals ->> 'SumTot')::numeric;
        RialTax := (v_totals ->> 'RialTax')::numeric;
        RialToll := (v_totals ->> 'RialToll')::numeric;
        v_currency := Clr.Fun_JsonNumber(p, 'sumtotvaluta');
    ELSE
        IF v_date IS NULL OR NOT dbo.Fun_Main_ValidSolarDate(v_date) THEN
            RAISE EXCEPTION 'لطفا تاریخ اصلاحات را وارد کنيد.' USING ERRCODE = 'check_violation';
        ELSIF v_rate = 0 THEN
            RAISE EXCEPTION 'لطفا نرخ اصلاحات را وارد کنيد.' USING ERRCODE = 'check_violation';
        ELSIF v_rate < 1 THEN
            RAISE EXCEPTION 'نرخ ورودی باید برابر یا بزرگتر از یک ریال باشد' USING ERRCODE = 'check_violation';
        END IF;
        v_totals := Clr.Fun_RepairTotals(v_actor.Company, p_drecno, p_price, p);
        SumTot := (v_totals ->> 'SumTot')::numeric;
        RialTax := (v_totals ->> 'RialTax')::numeric;
        RialToll := (v_totals ->> 'RialToll')::numeric;
        v_currency := Clr.Fun_JsonNumber(p, 'sumtotvaluta');
        IF SumTot = coalesce((SELECT sum(x.Tot) FROM Tbl_Clr_DetailPrice x
                               WHERE x.Company = v_actor.Company AND x.RefRecNo = p_drecno
                                 AND x.RecNo IS DISTINCT FROM p_price), 0) THEN
            RAISE EXCEPTION 'مبلغ اصلاح نمی تواند برابر با واقعی باشد.' USING ERRCODE = 'check_violation';
        ELSIF v_amount = 0 THEN
            RAISE EXCEPTION 'لطفا مبلغ اصلاحات را وارد کنيد.' USING ERRCODE = 'check_violation';
        ELSIF btrim(coalesce(p ->> 'des', '')) = '' THEN
            RAISE EXCEPTION 'لطفا شرح را وارد کنيد.' USING ERRCODE = 'check_violation';
        ELSIF v_date COLLATE "C" < v_row.DocumentDate COLLATE "C" THEN
            RAISE EXCEPTION 'تاریخ اصلاحی نمی تواند از تاریخ رسید کمتر باشد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF p_kind IN (1, 2) AND v_last <> '' AND v_date COLLATE "C" < left(v_last, 10) COLLATE "C" THEN
        RAISE EXCEPTION '%', 'تاریخ  باید بزرگتر یا مساوی تاریخ آخرین قیمت گذاری "' || v_last || '" باشد.'
            USING ERRCODE = 'check_violation';
    END IF;

    -- The carrier and the currency named are the company's own.
    IF p_kind > 1 AND Clr.Fun_JsonNumber(p, 'rnconsignor') > 0
       AND NOT EXISTS (SELECT 1 FROM View_Acc_ListFormal f
                        WHERE f.Company = v_actor.Company AND f.RecNo = Clr.Fun_JsonNumber(p, 'rnconsignor')) THEN
        RAISE EXCEPTION 'شرکت حمل نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_kind > 1 AND Clr.Fun_JsonNumber(p, 'refvaluta') > 0
       AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineValuta c
                        WHERE c.Company = v_actor.Company AND c.RecNo = Clr.Fun_JsonNumber(p, 'refvaluta')) THEN
        RAISE EXCEPTION 'ارز نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;

    -- Discounts, tax and duty percents and a prepayment belong to the kinds whose invoices carry them, a
    -- currency to the kinds bought in one.
    IF p_kind = 2 AND v_row.IndexDocument NOT IN (1002, 1167, 1168, 1169, 1003, 1081, 1082)
       AND (Clr.Fun_JsonNumber(p, 'rialdiscount') <> 0 OR Clr.Fun_JsonNumber(p, 'centdiscount') <> 0
            OR Clr.Fun_JsonNumber(p, 'prepayment') <> 0 OR Clr.Fun_JsonNumber(p, 'tax') <> 0
            OR Clr.Fun_JsonNumber(p, 'toll') <> 0) THEN
        RAISE EXCEPTION 'این نوع سند تخفیف، درصد مالیات و عوارض و پیش پرداخت ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_kind > 1 AND Clr.Fun_JsonNumber(p, 'refvaluta') > 0
       AND v_row.IndexDocument NOT IN (1003, 1168, 1169, 1082, 1001) THEN
        RAISE EXCEPTION 'این نوع سند ارزی قیمت گذاری نمی شود.' USING ERRCODE = 'check_violation';
    END IF;

    -- The part this row adds: its kind's total less what the row's other price rows already add.
    SELECT SP_SavePrice.SumTot - coalesce(sum(x.Tot), 0), v_currency - coalesce(sum(x.TotValuta), 0) INTO Tot, TotValuta
      FROM Tbl_Clr_DetailPrice x
     WHERE x.Company = v_actor.Company AND x.RefRecNo = p_drecno AND x.RecNo IS DISTINCT FROM p_price;
    IF p_kind = 1 THEN
        TotValuta := NULL;
    END IF;

    -- The checks above are pricing's own, so a posted row's price may change here (a correction, an actual
    -- price after a posted estimate); the stock-card save holds the rule again.
    PERFORM Main.SP_SwitchRule('Clr.PricingState', true);
    IF v_old.RecNo IS NULL THEN
        RecNo := Main.Fun_TakeKeys(v_actor.Company, 'dbo', 'Tbl_Clr_DetailPrice', 1);
        INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Priority)
        VALUES (RecNo, v_actor.Company, p_drecno, p_kind,
                coalesce((SELECT max(x.Priority) FROM Tbl_Clr_DetailPrice x
                           WHERE x.Company = v_actor.Company AND x.RefRecNo = p_drecno), 0) + 1);
    ELSE
        RecNo := v_old.RecNo;
    END IF;
    UPDATE Tbl_Clr_DetailPrice x
       SET Date = v_date, Tot = round(SP_SavePrice.Tot, 3), SumTot = round(SP_SavePrice.SumTot, 3),
           TotValuta = round(SP_SavePrice.TotValuta, 3),
           FactorNo = CASE WHEN p_kind = 2 THEN nullif(p ->> 'factorno', '') END,
           FactorDate = CASE WHEN p_kind = 2 THEN nullif(p ->> 'factordate', '') END,
           RateFactor = CASE WHEN p_kind > 1 THEN round(v_rate, 3) END,
           TotFactor = CASE WHEN p_kind > 1 THEN round(v_amount, 3) END,
           RialDiscount = CASE WHEN p_kind = 2 THEN round(Clr.Fun_JsonNumber(p, 'rialdiscount'), 3) END,
           CentDiscount = CASE WHEN p_kind = 2 THEN round(Clr.Fun_JsonNumber(p, 'centdiscount'), 3) END,
           RialCentDiscount = CASE WHEN p_kind = 2 THEN round((v_totals ->> 'RialCentDiscount')::numeric, 3) END,
           Other = CASE WHEN p_kind > 1 THEN round(Clr.Fun_JsonNumber(p, 'other'), 3) END,
           CostCarry = CASE WHEN p_kind > 1 THEN round(Clr.Fun_JsonNumber(p, 'costcarry'), 3) END,
           RNConsignor = CASE WHEN p_kind > 1 THEN nullif(Clr.Fun_JsonNumber(p, 'rnconsignor'), 0)::integer END,
           Prepayment = CASE WHEN p_kind = 2 THEN round(Clr.Fun_JsonNumber(p, 'prepayment'), 3) END,
           Tax = CASE WHEN p_kind = 2 THEN round(Clr.Fun_JsonNumber(p, 'tax'), 3) END,
           Toll = CASE WHEN p_kind = 2 THEN round(Clr.Fun_JsonNumber(p, 'toll'), 3) END,
           RialTax = CASE WHEN p_kind > 1 THEN round(SP_SavePrice.RialTax, 3) END,
           RialToll = CASE WHEN p_kind > 1 THEN round(SP_SavePrice.RialToll, 3) END,
           RefValuta = CASE WHEN p_kind > 1 THEN nullif(Clr.Fun_JsonNumber(p, 'refvaluta'), 0)::integer END,
           Valuta_Rate = CASE WHEN p_kind > 1 AND Clr.Fun_JsonNumber(p, 'refvaluta') > 0
                              THEN round(Clr.Fun_JsonNumber(p, 'valuta_rate'), 3) END,
           OtherValuta = CASE WHEN p_kind = 2 AND Clr.Fun_JsonNumber(p, 'refvaluta') > 0
                              THEN round(Clr.Fun_JsonNumber(p, 'othervaluta'), 3) END,
           SumTotValuta = CASE WHEN p_kind > 1 AND Clr.Fun_JsonNumber(p, 'refvaluta') > 0
                               THEN round(v_currency, 3) END,
           Des = CASE WHEN p_kind = 3 THEN left(p ->> 'des', 200) END
     WHERE x.Company = v_actor.Company AND x.RecNo = SP_SavePrice.RecNo;

    -- The staging row of the user shows the kind's rate and amount.
    UPDATE Tbl_Clr_TempExportation t
       SET RateSurvey = CASE WHEN p_kind = 1 THEN Clr.Fun_Rate(SP_SavePrice.SumTot, v_row.Qty) ELSE t.RateSurvey END,
           TotSurvey = CASE WHEN p_kind = 1 THEN SP_SavePrice.SumTot ELSE t.TotSurvey END,
           RateActual = CASE WHEN p_kind = 2 THEN Clr.Fun_Rate(SP_SavePrice.SumTot, v_row.Qty) ELSE t.RateActual END,
           TotActual = CASE WHEN p_kind = 2 THEN SP_SavePrice.SumTot ELSE t.TotActual END,
           RateRepair = CASE WHEN p_kind = 3 THEN Clr.Fun_Rate(SP_SavePrice.SumTot, v_row.Qty) ELSE t.RateRepair END,
           TotRepair = CASE WHEN p_kind = 3 THEN SP_SavePrice.SumTot ELSE t.TotRepair END
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.DRecNo = p_drecno;
    PERFORM Clr.SP_ObjectPriceManualSave(v_actor.Company, v_actor.UserID, RecNo, p_kind, true);
    SELECT d.DIndexState INTO RowState FROM Tbl_Clr_DetailDocument d
     WHERE d.Company = v_actor.Company AND d.DRecNo = p_drecno;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SavePrice(integer, integer, integer, jsonb, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SavePrice(integer, integer, integer, jsonb, integer, bigint) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_SavePrice IS
    'Saves one hand price of a warehouse document row with its stock-card row and states, in one transaction. Called by PriceData::fSave (TForm_Clr_Price).';
