-- The actual prices of a stored purchase invoice's rows (p_head, at the state the caller loaded) read from a
-- workbook's rows, in the caller's transaction, each matched and saved on its own: a sheet row prices every
-- row of the invoice whose goods item or service has its code, whose quantity is its quantity and whose
-- attribute code is the sheet row's (none when it names none), through
-- the invoice's own price save (dbo.SP_Buy_SaveInvoicePrice: right 2150, the item, row and invoice locks, the
-- costing's checks and figures, discounts taken off). A row that has its actual price already is refused, as
-- is a sheet row that matches no row; each refused row is reported with its reasons and leaves the others.
-- p_rows: [{Row, NoDetection, DateDetection, CodeObject, Qty, Rate, Amount, AAmountBelong (freight),
--   DAmountBelong (rial discount), ToleranceQty (discount percent), TotalPureAmount (other costs), PriTlcQty and
--   ForTlcQty (tax and duty percents), CurRate, CurAmount, CurEqualRate and NameValuta (the currency by name
--   or code, its amount, or its rate times the quantity, and its exchange rate), AdvertNo and Status (the
--   supplier's invoice number and date), SerialObject}].
-- Result: the refused rows, with the reasons.
DROP FUNCTION IF EXISTS dbo.SP_Buy_SavePriceFromExcell(integer, integer, jsonb);
CREATE FUNCTION dbo.SP_Buy_SavePriceFromExcell(p_head integer, p_loaded_state integer, p_rows jsonb)
RETURNS TABLE (RNDocument integer, NoDetection text, DateDetection text, DesError text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_row record;
    v_match record;
    v_errors text;
    v_found boolean;
BEGIN
    PERFORM Clr.SP_RequireRight(2150);
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                    WHERE h.Company = v_company AND h.RecNo = p_head AND h.IndexDocument = 1169) THEN
        RAISE EXCEPTION 'سند پیدا نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Buy_PriceImport (
        Row integer, NoDetection text, DateDetection text, Code text, Qty numeric, Rate numeric, Amount numeric,
        Carry numeric, RialDiscount numeric, CentDiscount numeric, Other numeric, Tax numeric, Toll numeric,
        InvoiceNo text, InvoiceDate text, Error text, CurRate numeric, CurAmount numeric, CurEqual numeric,
        Valuta text, RefValuta integer, Serial text) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Buy_PriceImport');
    DELETE FROM pg_temp.Tmp_Buy_PriceImport;
    INSERT INTO pg_temp.Tmp_Buy_PriceImport
    SELECT (e ->> 'row')::integer, e ->> 'nodetection', e ->> 'datedetection', btrim(coalesce(e ->> 'codeobject', '')),
           Clr.Fun_RateNumber(e ->> 'qty'), Clr.Fun_RateNumber(e ->> 'rate'), Clr.Fun_RateNumber(e ->> 'amount'),
           Clr.Fun_RateNumber(e ->> 'aamountbelong'), Clr.Fun_RateNumber(e ->> 'damountbelong'),
           Clr.Fun_RateNumber(e ->> 'toleranceqty'), Clr.Fun_RateNumber(e ->> 'totalpureamount'),
           Clr.Fun_RateNumber(e ->> 'pritlcqty'), Clr.Fun_RateNumber(e ->> 'fortlcqty'),
           nullif(e ->> 'advertno', ''), nullif(e ->> 'status', ''), NULL,
           Clr.Fun_RateNumber(e ->> 'currate'), Clr.Fun_RateNumber(e ->> 'curamount'),
           Clr.Fun_RateNumber(e ->> 'curequalrate'), nullif(btrim(coalesce(e ->> 'namevaluta', '')), ''),
           (SELECT c.RecNo FROM Tbl_Acc_DefineValuta c
             WHERE c.Company = v_company AND btrim(coalesce(e ->> 'namevaluta', '')) IN (c.NameValuta, c.CodeFormal)
             ORDER BY (c.NameValuta = btrim(e ->> 'namevaluta')) DESC, c.RecNo LIMIT 1),
           btrim(coalesce(e ->> 'serialobject', ''))
      FROM (SELECT (SELECT jsonb_object_agg(lower(k), v) FROM jsonb_each(x) AS j(k, v)) AS e
              FROM jsonb_array_elements(coalesce(p_rows, '[]')) x) s;
    UPDATE pg_temp.Tmp_Buy_PriceImport t
       SET Error = ' در ردیف ' || t.Row || ' خطاهای زیر وجود دارد: مقدار یا مبلغی عدد نیست.'
     WHERE num_nulls(t.Qty, t.Rate, t.Amount, t.Carry, t.RialDiscount, t.CentDiscount, t.Other, t.Tax, t.Toll,
                     t.CurRate, t.CurAmount, t.CurEqual) > 0;
    UPDATE pg_temp.Tmp_Buy_PriceImport t
       SET Error = ' در ردیف ' || t.Row || ' خطاهای زیر وجود دارد: ارز نامعتبر است'
     WHERE t.Error IS NULL AND t.Valuta IS NOT NULL AND t.RefValuta IS NULL;

    FOR v_row IN SELECT * FROM pg_temp.Tmp_Buy_PriceImport t
                  WHERE t.Error IS NULL AND (t.Rate <> 0 OR t.Amount <> 0 OR t.CurRate <> 0 OR t.CurAmount <> 0)
                  ORDER BY t.Row
    LOOP
        v_errors := NULL;
        v_found := false;
        FOR v_match IN
            SELECT d.DRecNo, d.Value AS Qty
              FROM Tbl_Clr_DetailDocument d
              JOIN Sal.View_ObjectsAndServicesNew o
                ON o.Company = d.Company AND o.KindOfService = coalesce(d.KindOfService, 1)
               AND o.RecNo = CASE WHEN d.KindOfService = 2 THEN d.RNService ELSE d.RNObject END
             WHERE d.Company = v_company AND d.RefRecNo = p_head AND o.CodeObject = v_row.Code
               AND d.Value = v_row.Qty AND coalesce(d.SerialObject, '') = v_row.Serial
             ORDER BY d.Row, d.DRecNo
        LOOP
            v_found := true;
            BEGIN
                IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailPrice x
                            WHERE x.Company = v_company AND x.RefRecNo = v_match.DRecNo AND x.IndexKind = 2) THEN
                    RAISE EXCEPTION 'ردیف سند قیمت واقعی دارد.' USING ERRCODE = 'check_violation';
                END IF;
                PERFORM dbo.SP_Buy_SaveInvoicePrice(v_match.DRecNo, p_loaded_state, jsonb_strip_nulls(jsonb_build_object(
                    'recno', 0,
                    'ratefactor', CASE WHEN v_row.Rate = 0 THEN round(v_row.Amount / v_match.Qty, 0) ELSE v_row.Rate END,
                    'totfactor', CASE WHEN v_row.Amount = 0 THEN round(v_match.Qty * v_row.Rate, 0) ELSE v_row.Amount END,
                    'costcarry', v_row.Carry, 'rialdiscount', v_row.RialDiscount, 'centdiscount', v_row.CentDiscount,
                    'other', v_row.Other, 'tax', v_row.Tax, 'toll', v_row.Toll, 'factorno', v_row.InvoiceNo,
                    'factordate', v_row.InvoiceDate, 'des', 'ورود از طریق اکسل', 'refvaluta', v_row.RefValuta,
                    'valuta_rate', CASE WHEN v_row.RefValuta IS NOT NULL THEN v_row.CurEqual END,
                    'sumtotvaluta', CASE WHEN v_row.RefValuta IS NOT NULL
                                         THEN CASE WHEN v_row.CurAmount = 0 THEN round(v_match.Qty * v_row.CurRate, 3)
                                                   ELSE v_row.CurAmount END END)));
            EXCEPTION WHEN OTHERS THEN
                v_errors := concat_ws(' ', v_errors, SQLERRM);
            END;
        END LOOP;
        IF NOT v_found THEN
            v_errors := 'ردیفی با این کالا و مقدار در سند نیست.';
        END IF;
        IF v_errors IS NOT NULL THEN
            UPDATE pg_temp.Tmp_Buy_PriceImport t SET Error = ' در ردیف ' || t.Row || ' خطاهای زیر وجود دارد: ' || v_errors
             WHERE t.Row = v_row.Row;
        END IF;
    END LOOP;

    RETURN QUERY SELECT t.Row, t.NoDetection, t.DateDetection, t.Error FROM pg_temp.Tmp_Buy_PriceImport t
                  WHERE t.Error IS NOT NULL ORDER BY t.Row;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Buy_SavePriceFromExcell(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Buy_SavePriceFromExcell(integer, integer, jsonb) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Buy_SavePriceFromExcell IS
    'Prices a purchase invoice''s rows from a workbook''s rows and returns the rows it refused. Called by the purchase invoice pricing window''s Excel input.';
