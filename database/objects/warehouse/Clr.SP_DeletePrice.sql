-- Removes one hand price of a warehouse document row in one transaction with the row locked: the checks of a
-- change, the stock-card row with its layer (the item's later rankings closing up), the price row, the
-- states, and the user's staging row, which shows the kind's previous price row (none: rate 0, no amount).
-- Returns the document row's new state.
CREATE OR REPLACE FUNCTION Clr.SP_DeletePrice(p_price integer, p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_price Tbl_Clr_DetailPrice%ROWTYPE;
    v_row record;
    v_prev numeric;
    v_state integer;
    v_held text;
BEGIN
    SELECT * INTO v_price FROM Tbl_Clr_DetailPrice x WHERE x.Company = v_actor.Company AND x.RecNo = p_price;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
    END IF;
    -- The item's pricing lock first, as in the price save.
    PERFORM Clr.SP_LockPricing(v_actor.Company, d.RNObject) FROM Tbl_Clr_DetailDocument d
     WHERE d.Company = v_actor.Company AND d.DRecNo = v_price.RefRecNo;
    v_row := Clr.Fun_LockedPriceRow(v_actor.Company, v_actor.UserID, v_price.RefRecNo);
    v_held := Clr.Fun_PostingHeld(v_actor.Company, v_row.RNObject, NULL, v_price.RefRecNo);
    IF v_held IS NOT NULL THEN
        RAISE EXCEPTION 'امکان حذف به دلیل باز بودن فرم صدور سند حسابداری وجود ندارد.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_CheckPriceChange(v_actor.Company, p_price, v_row.Head, v_row.RNObject, 'حذف');
    PERFORM Clr.SP_ObjectPriceManualSave(v_actor.Company, v_actor.UserID, p_price, v_price.IndexKind, false);
    PERFORM Main.SP_SwitchRule('Clr.PricingState', true);
    DELETE FROM Tbl_Clr_DetailPrice x WHERE x.Company = v_actor.Company AND x.RecNo = p_price;
    PERFORM Main.SP_SwitchRule('Clr.PricingState', false);
    SELECT x.SumTot INTO v_prev FROM Tbl_Clr_DetailPrice x
     WHERE x.Company = v_actor.Company AND x.RefRecNo = v_price.RefRecNo AND x.IndexKind = v_price.IndexKind
     ORDER BY x.Priority DESC LIMIT 1;
    UPDATE Tbl_Clr_TempExportation t
       SET RateSurvey = CASE WHEN v_price.IndexKind = 1 THEN Clr.Fun_Rate(v_prev, v_row.Qty) ELSE t.RateSurvey END,
           TotSurvey = CASE WHEN v_price.IndexKind = 1 THEN v_prev ELSE t.TotSurvey END,
           RateActual = CASE WHEN v_price.IndexKind = 2 THEN Clr.Fun_Rate(v_prev, v_row.Qty) ELSE t.RateActual END,
           TotActual = CASE WHEN v_price.IndexKind = 2 THEN v_prev ELSE t.TotActual END,
           RateRepair = CASE WHEN v_price.IndexKind = 3 THEN Clr.Fun_Rate(v_prev, v_row.Qty) ELSE t.RateRepair END,
           TotRepair = CASE WHEN v_price.IndexKind = 3 THEN v_prev ELSE t.TotRepair END
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.DRecNo = v_price.RefRecNo;
    SELECT d.DIndexState INTO v_state FROM Tbl_Clr_DetailDocument d
     WHERE d.Company = v_actor.Company AND d.DRecNo = v_price.RefRecNo;
    RETURN v_state;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_DeletePrice(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_DeletePrice(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.SP_DeletePrice IS
    'Removes one hand price of a warehouse document row with its stock-card row and states, in one transaction. Called by PriceData::pDelete (TForm_Clr_Price).';
