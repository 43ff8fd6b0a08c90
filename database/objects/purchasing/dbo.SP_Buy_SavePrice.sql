-- Saves the actual price (kind 2) of one service purchase row as the pricing window typed it, in the
-- caller's transaction as one step (right 2106; the document visible to the user): the document locked
-- and its state the one the window loaded (p_loaded_state), then the row locked, so that two users
-- pricing the same row take turns; p_price.recno is the actual price row the window loaded (0 none), and
-- another one found under the lock means someone priced the row meanwhile: refused, nothing written. The
-- figures are the server's (dbo.Fun_Buy_PriceFigures, with the row's contract deduction share as stored);
-- the checks are the window's. Carriage (costcarry, credited to the consignor by the voucher) is taken as
-- given, never negative, and kept when not given. The row becomes priced (3), the document's state follows its rows
-- (dbo.SP_Buy_PricedStates); Tot is the price chain's (dbo.Trg_Buy_DetailPrice_Chain).
-- Returns the price row, its net amount, the row's rate (net amount / quantity to 3 decimals, 0 for no
-- quantity) and state, and the document's state and pricer.
DROP FUNCTION IF EXISTS dbo.SP_Buy_SavePrice(integer, integer, jsonb);
CREATE FUNCTION dbo.SP_Buy_SavePrice(p_drecno integer, p_loaded_state integer, p_price jsonb,
                                     OUT PriceRecNo integer, OUT SumTot numeric, OUT RateActual numeric,
                                     OUT DIndexState integer, OUT IndexState integer, OUT PricerID integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_loaded integer := coalesce(nullif(p_price->>'recno', '')::integer, 0);
    v_recno integer;
    h Tbl_Buy_HeadDocument%ROWTYPE;
    r Tbl_Buy_DetailDocument%ROWTYPE;
    p Tbl_Buy_DetailPrice%ROWTYPE;
    f jsonb;
    v_date text := nullif(btrim(p_price->>'factordate'), '');
    v_refusal text;
BEGIN
    PERFORM Clr.SP_RequireRight(2106);
    SELECT d.RefRecNo INTO v_recno FROM Tbl_Buy_DetailDocument d WHERE d.Company = v_company AND d.DRecNo = p_drecno;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'کد خطا:7  رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    h := dbo.Fun_Buy_LockPricedDocument(v_company, v_actor.UserID, v_recno, p_loaded_state);
    SELECT * INTO r FROM Tbl_Buy_DetailDocument d WHERE d.Company = v_company AND d.DRecNo = p_drecno FOR UPDATE;
    v_refusal := dbo.Fun_Buy_PriceChangeRefusal(v_company, p_drecno, 'ويرايش');
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
    END IF;
    SELECT * INTO p FROM Tbl_Buy_DetailPrice x
     WHERE x.Company = v_company AND x.RefRecNo = p_drecno AND x.IndexKind = 2
     ORDER BY x.Priority DESC, x.RecNo DESC LIMIT 1;
    IF coalesce(p.RecNo, 0) <> v_loaded THEN
        RAISE EXCEPTION '%', 'کاربر دیگری در حال قیمت گذاری سند می باشد، لطفا بعدا امتحان کنید!'
            USING ERRCODE = 'check_violation';
    END IF;

    f := dbo.Fun_Buy_PriceFigures(v_company, h.IndexDocument,
                                  p_price || jsonb_build_object('rialdiscountgeneric', coalesce(p.RialDiscountGeneric, 0)));
    IF v_date IS NULL OR NOT dbo.Fun_Main_ValidSolarDate(v_date) THEN
        RAISE EXCEPTION '%', 'لطفا تاریخ فاکتور را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF (f->>'ratefactor')::numeric < 0 OR (f->>'totfactor')::numeric < 0 THEN
        RAISE EXCEPTION '%', 'لطفا نرخ واقعی را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF (f->>'centdiscount')::numeric NOT BETWEEN 0 AND 100 THEN
        RAISE EXCEPTION '%', 'لطفا درصد تخفیف را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF (f->>'tax')::numeric NOT BETWEEN 0 AND 100 THEN
        RAISE EXCEPTION '%', 'لطفا درصد مالیات بر ارزش افزوده را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF (f->>'toll')::numeric NOT BETWEEN 0 AND 100 THEN
        RAISE EXCEPTION '%', 'لطفا درصد عوارض بر ارزش افزوده را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF (f->>'total')::numeric < 0 THEN
        RAISE EXCEPTION '%', 'جمع کل نمی تواند منفی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF (f->>'sumtot')::numeric < 0 THEN
        RAISE EXCEPTION '%', 'جمع کل نمی تواند صفر باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(nullif(p_price->>'costcarry', '')::numeric, 0) < 0 THEN
        RAISE EXCEPTION '%', 'هزینه حمل نمی تواند منفی باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF (f->>'refvaluta') IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineValuta v WHERE v.Company = v_company
                          AND v.RecNo = (f->>'refvaluta')::integer) THEN
        RAISE EXCEPTION '%', 'ارز نامعتبر مي باشد.' USING ERRCODE = 'check_violation';
    END IF;

    IF p.RecNo IS NULL THEN
        p.RecNo := Main.Fun_TakeKeysByBlock(v_company, 'dbo', 'Tbl_Buy_DetailPrice', 1);
        INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Priority, Date)
        VALUES (p.RecNo, v_company, p_drecno, 2,
                1 + coalesce((SELECT max(x.Priority) FROM Tbl_Buy_DetailPrice x
                               WHERE x.Company = v_company AND x.RefRecNo = p_drecno), 0),
                v_date);
    END IF;
    UPDATE Tbl_Buy_DetailPrice x
       SET FactorNo = left(nullif(btrim(p_price->>'factorno'), ''), 50), FactorDate = v_date,
           RateFactor = (f->>'ratefactor')::numeric, TotFactor = (f->>'totfactor')::numeric,
           RialDiscount = (f->>'rialdiscount')::numeric, CentDiscount = (f->>'centdiscount')::numeric,
           RialCentDiscount = (f->>'rialcentdiscount')::numeric, Other = (f->>'other')::numeric,
           Prepayment = (f->>'prepayment')::numeric, Tax = (f->>'tax')::numeric,
           RialTax = (f->>'rialtax')::numeric, Toll = (f->>'toll')::numeric, RialToll = (f->>'rialtoll')::numeric,
           SumTot = (f->>'sumtot')::numeric, RefValuta = (f->>'refvaluta')::integer,
           SumTotValuta = (f->>'sumtotvaluta')::numeric, Valuta_Rate = (f->>'valuta_rate')::numeric,
           CostCarry = CASE WHEN p_price ? 'costcarry'
                            THEN round(coalesce(nullif(p_price->>'costcarry', '')::numeric, 0), 3) ELSE x.CostCarry END
     WHERE x.Company = v_company AND x.RecNo = p.RecNo;

    PERFORM Main.SP_SwitchRule('Buy.Pricing', true);
    UPDATE Tbl_Buy_DetailDocument d SET DIndexState = 3
     WHERE d.Company = v_company AND d.DRecNo = p_drecno AND d.DIndexState < 3;
    IndexState := dbo.SP_Buy_PricedStates(v_company, v_recno, v_actor.UserID);
    PERFORM Main.SP_SwitchRule('Buy.Pricing', false);

    PriceRecNo := p.RecNo;
    SumTot := (f->>'sumtot')::numeric;
    RateActual := CASE WHEN r.Value <> 0 THEN round(SumTot / r.Value, 3) ELSE 0 END;
    SELECT d.DIndexState INTO DIndexState FROM Tbl_Buy_DetailDocument d
     WHERE d.Company = v_company AND d.DRecNo = p_drecno;
    SELECT d.PricerID INTO PricerID FROM Tbl_Buy_HeadDocument d WHERE d.Company = v_company AND d.RecNo = v_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SavePrice(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SavePrice(integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_SavePrice IS
    'Saves the actual price of a service purchase row and moves the row and document states, one step under the document and row locks. Called by BuyServicePricing::fSavePrice.';
