-- Loan requests from a workbook's rows, all or none, under right 677: p_rows [{Row, A .. M}], the cells as
-- texts: A the person, F the request number, G the loan kind's code, H the request date, I the amount,
-- J the months, K the first instalment's month (1-12), L its year, M the interest rate (empty: without
-- interest); B to E are the sheet's own (names, dates) and not read. Each row is saved as the request window
-- saves one (dbo.SP_Fee_SaveRequestLoan), with its schedule spread as the window spreads it; the result is
-- the rows refused with their reasons, and when there is any, nothing is stored.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_ImportRequestLoans(p_company integer, p_rows jsonb)
RETURNS TABLE (SheetRow integer, ErrorText text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row jsonb;
    v_data jsonb;
    v_errors jsonb := '[]'::jsonb;
    v_pay numeric;
    v_message text;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 677);
    BEGIN
        FOR v_row IN SELECT r FROM jsonb_array_elements(coalesce(p_rows, '[]'::jsonb)) AS r LOOP
            BEGIN
                v_data := jsonb_build_object(
                    'CodeLoan', nullif(btrim(v_row ->> 'G'), ''), 'RequestDate', btrim(coalesce(v_row ->> 'H', '')),
                    'RequestPrice', replace(btrim(coalesce(v_row ->> 'I', '')), ',', ''),
                    'MonthNumber', btrim(coalesce(v_row ->> 'J', '')),
                    'FirstMonth', (nullif(btrim(v_row ->> 'K'), '')::integer - 1)::text,
                    'FirstYear', btrim(coalesce(v_row ->> 'L', '')),
                    'ISLot', CASE WHEN btrim(coalesce(v_row ->> 'M', '')) = '' THEN 0 ELSE 1 END,
                    'LotRate', btrim(coalesce(v_row ->> 'M', '')), 'GuarantyIndex', 0, 'RefDepository', 0);
                IF btrim(coalesce(v_row ->> 'F', '')) !~ '^[0-9]{1,4}$' THEN
                    RAISE EXCEPTION 'شماره درخواست نامعتبر می باشد .' USING ERRCODE = 'check_violation';
                END IF;
                v_pay := dbo.Fun_Fee_LoanPayPrice(nullif(v_data ->> 'RequestPrice', '')::numeric,
                                                  (v_data ->> 'ISLot')::integer,
                                                  CASE WHEN v_data ->> 'LotRate' ~ '^[0-9]{1,3}(\.[0-9]{1,4})?$'
                                                       THEN (v_data ->> 'LotRate')::numeric END,
                                                  nullif(v_data ->> 'MonthNumber', '')::integer);
                PERFORM dbo.SP_Fee_SaveRequestLoan(
                    p_company, btrim(coalesce(v_row ->> 'A', '')), btrim(v_row ->> 'F')::integer, true, v_data,
                    (SELECT coalesce(jsonb_agg(to_jsonb(s)), '[]'::jsonb)
                       FROM dbo.Fun_Fee_LoanSchedule(v_pay, nullif(v_data ->> 'MonthNumber', '')::integer,
                                                     nullif(v_data ->> 'FirstYear', '')::integer,
                                                     (v_data ->> 'FirstMonth')::integer + 1) s));
            EXCEPTION WHEN data_exception THEN
                v_errors := v_errors || jsonb_build_object('row', v_row -> 'Row', 'error', 'مقادیر سطر نامعتبر می باشد .');
            WHEN OTHERS THEN
                GET STACKED DIAGNOSTICS v_message = MESSAGE_TEXT;
                v_errors := v_errors || jsonb_build_object('row', v_row -> 'Row', 'error', v_message);
            END;
        END LOOP;
        IF jsonb_array_length(v_errors) > 0 THEN
            RAISE EXCEPTION 'refused rows' USING ERRCODE = 'P0001';
        END IF;
    EXCEPTION WHEN raise_exception THEN
        -- Undoes the rows stored before the first refusal.
        NULL;
    END;
    RETURN QUERY SELECT (e ->> 'row')::integer, e ->> 'error' FROM jsonb_array_elements(v_errors) AS e;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_ImportRequestLoans(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_ImportRequestLoans(integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_ImportRequestLoans IS 'Loan requests from a workbook, all or none. Called by the loan request list.';
