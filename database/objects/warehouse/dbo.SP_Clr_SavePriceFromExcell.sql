-- The actual prices of a warehouse document's rows (p_head, of the session's company) read from a
-- workbook's rows, in the caller's transaction, each matched and saved on its own: a sheet row prices every
-- saved row of the document with its item code, quantity and serial, through the pricing's own save (the
-- right of the document's kind, every check of a price typed in the pricing window, its totals with the
-- discounts taken off). A refused row is reported with its reasons and leaves the others; a document row
-- that already has its actual price is refused, so that its prices keep adding up to its value.
-- p_rows: [{Row, NoDetection, DateDetection (the price's date), CodeObject, Qty, Rate, Amount,
--   AAmountBelong (freight), DAmountBelong (rial discount), ToleranceQty (discount percent), TotalPureAmount
--   (other costs), PriTlcQty and ForTlcQty (tax and duty percents), CurRate, CurAmount, CurEqualRate
--   (currency unit price, amount and exchange rate), NameValuta (the currency's name), AdvertNo and Status
--   (invoice number and date), SerialObject}], the workbook's rows from its fourth row.
-- Result: the refused rows, with the reasons.
CREATE OR REPLACE FUNCTION dbo.SP_Clr_SavePriceFromExcell(p_head integer, p_rows jsonb)
RETURNS TABLE (RNDocument integer, NoDetection text, DateDetection text, DesError text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_kind integer;
    v_row record;
    v_match record;
    v_rate numeric;
    v_amount numeric;
    v_currate numeric;
    v_curamount numeric;
    v_valuta integer;
    v_errors text;
BEGIN
    SELECT h.IndexDocument INTO v_kind FROM Tbl_Clr_HeadDocument h WHERE h.Company = v_company AND h.RecNo = p_head;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سند پیدا نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Clr.SP_RequireRight((SELECT r.PricingRight FROM Clr.Tbl_DocumentKindRights r WHERE r.IndexDocument = v_kind));
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_PriceImport (
        Row integer, NoDetection text, DateDetection text, Code text, Qty numeric, Serial text,
        Rate numeric, Amount numeric, Carry numeric, RialDiscount numeric, CentDiscount numeric, Other numeric,
        Tax numeric, Toll numeric, CurRate numeric, CurAmount numeric, CurEqualRate numeric, Valuta text,
        InvoiceNo text, InvoiceDate text, Error text) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PriceImport');
    DELETE FROM Tmp_Clr_PriceImport;
    INSERT INTO Tmp_Clr_PriceImport
    SELECT (e ->> 'row')::integer, e ->> 'nodetection', e ->> 'datedetection', btrim(coalesce(e ->> 'codeobject', '')),
           Clr.Fun_RateNumber(e ->> 'qty'), btrim(coalesce(e ->> 'serialobject', '')),
           Clr.Fun_RateNumber(e ->> 'rate'), Clr.Fun_RateNumber(e ->> 'amount'),
           Clr.Fun_RateNumber(e ->> 'aamountbelong'), Clr.Fun_RateNumber(e ->> 'damountbelong'),
           Clr.Fun_RateNumber(e ->> 'toleranceqty'), Clr.Fun_RateNumber(e ->> 'totalpureamount'),
           Clr.Fun_RateNumber(e ->> 'pritlcqty'), Clr.Fun_RateNumber(e ->> 'fortlcqty'),
           Clr.Fun_RateNumber(e ->> 'currate'), Clr.Fun_RateNumber(e ->> 'curamount'),
           Clr.Fun_RateNumber(e ->> 'curequalrate'), nullif(btrim(coalesce(e ->> 'namevaluta', '')), ''),
           nullif(e ->> 'advertno', ''), nullif(e ->> 'status', ''), NULL
      FROM (SELECT (SELECT jsonb_object_agg(lower(k), v) FROM jsonb_each(x) AS j(k, v)) AS e
              FROM jsonb_array_elements(coalesce(p_rows, '[]')) x) s;
    UPDATE Tmp_Clr_PriceImport t SET Error = ' در ردیف ' || t.Row || ' خطاهای زیر وجود دارد: مقدار یا مبلغی عدد نیست.'
     WHERE num_nulls(t.Qty, t.Rate, t.Amount, t.Carry, t.RialDiscount, t.CentDiscount, t.Other, t.Tax, t.Toll,
                     t.CurRate, t.CurAmount, t.CurEqualRate) > 0;

    FOR v_row IN SELECT * FROM Tmp_Clr_PriceImport t
                  WHERE t.Error IS NULL AND (t.Rate <> 0 OR t.Amount <> 0 OR t.CurRate <> 0 OR t.CurAmount <> 0)
                  ORDER BY t.Row
    LOOP
        v_errors := NULL;
        v_rate := v_row.Rate;
        v_amount := v_row.Amount;
        v_currate := v_row.CurRate;
        v_curamount := v_row.CurAmount;
        v_valuta := NULL;
        IF v_row.Valuta IS NOT NULL THEN
            SELECT c.RecNo INTO v_valuta FROM Tbl_Acc_DefineValuta c
             WHERE c.Company = v_company AND c.NameValuta = v_row.Valuta ORDER BY c.RecNo LIMIT 1;
            IF v_valuta IS NULL THEN
                v_errors := 'ارز "' || v_row.Valuta || '" تعریف نشده است.';
            END IF;
        END IF;
        FOR v_match IN
            SELECT d.DRecNo, coalesce(d.Value, d.PriValue) AS Qty
              FROM Tbl_Clr_DetailDocument d
              JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
             WHERE v_errors IS NULL AND d.Company = v_company AND d.RefRecNo = p_head
               AND o.CodeObject = v_row.Code AND coalesce(d.Value, d.PriValue) = v_row.Qty
               AND coalesce(d.SerialObject, '') = v_row.Serial
             ORDER BY d.Row, d.DRecNo
        LOOP
            BEGIN
                IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice x
                            WHERE x.Company = v_company AND x.RefRecNo = v_match.DRecNo AND x.IndexKind = 2) THEN
                    RAISE EXCEPTION 'ردیف سند قیمت واقعی دارد.' USING ERRCODE = 'check_violation';
                END IF;
                -- The currency of a foreign purchase: the missing one of unit price and amount from the
                -- other, and the rial rate from the exchange rate.
                IF v_kind IN (1003, 1082) AND (v_row.CurRate <> 0 OR v_row.CurAmount <> 0) THEN
                    IF v_row.CurRate = 0 THEN
                        v_currate := round(v_row.CurAmount / v_match.Qty, 0);
                    ELSIF v_row.CurAmount = 0 THEN
                        v_curamount := round(v_match.Qty * v_row.CurRate, 0);
                    END IF;
                    IF v_row.CurEqualRate <> 0 THEN
                        v_rate := round(v_currate * v_row.CurEqualRate, 0);
                    END IF;
                END IF;
                PERFORM Clr.SP_SaveSheetPrice(v_match.DRecNo, v_match.Qty, jsonb_strip_nulls(jsonb_build_object(
                    'ratefactor', v_rate, 'totfactor', v_amount, 'costcarry', v_row.Carry,
                    'rialdiscount', v_row.RialDiscount, 'centdiscount', v_row.CentDiscount, 'other', v_row.Other,
                    'tax', v_row.Tax, 'toll', v_row.Toll, 'factorno', v_row.InvoiceNo, 'factordate', v_row.InvoiceDate,
                    'refvaluta', v_valuta, 'valuta_rate', CASE WHEN v_valuta IS NOT NULL THEN v_row.CurEqualRate END,
                    'sumtotvaluta', CASE WHEN v_valuta IS NOT NULL THEN v_curamount END)),
                    coalesce(v_row.DateDetection, ''));
            EXCEPTION WHEN OTHERS THEN
                v_errors := concat_ws(' ', v_errors, SQLERRM);
            END;
        END LOOP;
        IF v_errors IS NULL AND NOT EXISTS (
               SELECT 1 FROM Tbl_Clr_DetailDocument d
                 JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
                WHERE d.Company = v_company AND d.RefRecNo = p_head AND o.CodeObject = v_row.Code
                  AND coalesce(d.Value, d.PriValue) = v_row.Qty AND coalesce(d.SerialObject, '') = v_row.Serial) THEN
            v_errors := 'ردیفی با این کالا، مقدار و سریال در سند نیست.';
        END IF;
        IF v_errors IS NOT NULL THEN
            UPDATE Tmp_Clr_PriceImport t SET Error = ' در ردیف ' || t.Row || ' خطاهای زیر وجود دارد: ' || v_errors
             WHERE t.Row = v_row.Row;
        END IF;
    END LOOP;

    RETURN QUERY SELECT t.Row, t.NoDetection, t.DateDetection, t.Error FROM Tmp_Clr_PriceImport t
                  WHERE t.Error IS NOT NULL ORDER BY t.Row;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Clr_SavePriceFromExcell(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Clr_SavePriceFromExcell(integer, jsonb) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Clr_SavePriceFromExcell IS
    'Prices a warehouse document''s rows from a workbook''s rows and returns the rows it refused. Called by TForm_Clr_Price.';
