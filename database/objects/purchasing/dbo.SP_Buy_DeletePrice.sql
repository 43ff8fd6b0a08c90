-- Deletes the actual price (kind 2) of one service purchase row, in the caller's transaction as one step
-- (right 2106), under the same locks and checks as its save (p_loaded_price the price row the window shows:
-- another one found means someone priced the row meanwhile). The row is priced (3) only while its other
-- price rows still give it an amount, else confirmed without a price (2), so a row without a price never
-- stays priced; the document's state follows its rows. Returns as dbo.SP_Buy_SavePrice (no price row).
DROP FUNCTION IF EXISTS dbo.SP_Buy_DeletePrice(integer, integer, integer);
CREATE FUNCTION dbo.SP_Buy_DeletePrice(p_drecno integer, p_loaded_state integer, p_loaded_price integer,
                                       OUT PriceRecNo integer, OUT SumTot numeric, OUT RateActual numeric,
                                       OUT DIndexState integer, OUT IndexState integer, OUT PricerID integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_company integer := v_actor.Company;
    v_recno integer;
    h Tbl_Buy_HeadDocument%ROWTYPE;
    r Tbl_Buy_DetailDocument%ROWTYPE;
    v_price integer;
    v_refusal text;
BEGIN
    PERFORM Clr.SP_RequireRight(2106);
    SELECT d.RefRecNo INTO v_recno FROM Tbl_Buy_DetailDocument d WHERE d.Company = v_company AND d.DRecNo = p_drecno;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'کد خطا:7  رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    h := dbo.Fun_Buy_LockPricedDocument(v_company, v_actor.UserID, v_recno, p_loaded_state);
    SELECT * INTO r FROM Tbl_Buy_DetailDocument d WHERE d.Company = v_company AND d.DRecNo = p_drecno FOR UPDATE;
    v_refusal := dbo.Fun_Buy_PriceChangeRefusal(v_company, p_drecno, 'حذف');
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
    END IF;
    SELECT x.RecNo INTO v_price FROM Tbl_Buy_DetailPrice x
     WHERE x.Company = v_company AND x.RefRecNo = p_drecno AND x.IndexKind = 2
     ORDER BY x.Priority DESC, x.RecNo DESC LIMIT 1;
    IF v_price IS NULL OR v_price <> coalesce(p_loaded_price, 0) THEN
        RAISE EXCEPTION '%', 'کاربر دیگری در حال قیمت گذاری سند می باشد، لطفا بعدا امتحان کنید!'
            USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Buy_DetailPrice x WHERE x.Company = v_company AND x.RecNo = v_price;

    PERFORM Main.SP_SwitchRule('Buy.Pricing', true);
    UPDATE Tbl_Buy_DetailDocument d
       SET DIndexState = CASE WHEN coalesce((SELECT sum(x.Tot) FROM Tbl_Buy_DetailPrice x
                                              WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo), 0) <> 0
                              THEN 3 ELSE 2 END
     WHERE d.Company = v_company AND d.DRecNo = p_drecno AND d.DIndexState <= 3;
    IndexState := dbo.SP_Buy_PricedStates(v_company, v_recno, v_actor.UserID);
    PERFORM Main.SP_SwitchRule('Buy.Pricing', false);

    SELECT x.RecNo, x.SumTot INTO PriceRecNo, SumTot FROM Tbl_Buy_DetailPrice x
     WHERE x.Company = v_company AND x.RefRecNo = p_drecno AND x.IndexKind = 2
     ORDER BY x.Priority DESC, x.RecNo DESC LIMIT 1;
    RateActual := CASE WHEN r.Value <> 0 THEN round(coalesce(SumTot, 0) / r.Value, 3) ELSE 0 END;
    SELECT d.DIndexState INTO DIndexState FROM Tbl_Buy_DetailDocument d
     WHERE d.Company = v_company AND d.DRecNo = p_drecno;
    SELECT d.PricerID INTO PricerID FROM Tbl_Buy_HeadDocument d WHERE d.Company = v_company AND d.RecNo = v_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_DeletePrice(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_DeletePrice(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Buy_DeletePrice IS
    'Deletes the actual price of a service purchase row, leaving the row priced only while it still has an amount; one step under the document and row locks. Called by BuyServicePricing::fDeletePrice.';
