-- Saves a workbook row's actual price of a document row through the pricing's own save (its right and
-- checks), in the caller's transaction: a missing invoice rate or amount worked out from the other and the
-- quantity, an item without a pricing method and a rate below one rial refused. p_price holds the price row's fields as Clr.SP_SavePrice reads
-- them; p_day is the price's date.
CREATE OR REPLACE FUNCTION Clr.SP_SaveSheetPrice(p_drecno integer, p_qty numeric, p_price jsonb, p_day text)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_rate numeric := Clr.Fun_JsonNumber(p_price, 'ratefactor');
    v_amount numeric := Clr.Fun_JsonNumber(p_price, 'totfactor');
BEGIN
    -- An item without a pricing method is told so and nothing else.
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                 JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
                WHERE d.Company = coalesce(Main.Fun_SessionCompany(), d.Company) AND d.DRecNo = p_drecno
                  AND coalesce(o.StylePrice, 0) = 0) THEN
        RAISE EXCEPTION 'روش قیمت گذاری کالا مشخص نشده' USING ERRCODE = 'check_violation';
    END IF;
    IF v_rate = 0 AND coalesce(p_qty, 0) <> 0 THEN
        v_rate := round(v_amount / p_qty, 0);
    ELSIF v_amount = 0 THEN
        v_amount := round(v_rate * coalesce(p_qty, 0), 0);
    END IF;
    IF v_rate < 1 THEN
        RAISE EXCEPTION 'نرخ ورودی باید برابر یا بیشتر از یک ریال باشد' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_SavePrice(p_drecno, 2, 0, p_price || jsonb_build_object(
        'ratefactor', v_rate, 'totfactor', v_amount, 'date', p_day, 'des', 'ورود از طریق اکسل'));
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SaveSheetPrice(integer, numeric, jsonb, text) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_SaveSheetPrice IS
    'Saves a workbook row''s actual price of a document row. Called by the warehouse workbook imports.';
