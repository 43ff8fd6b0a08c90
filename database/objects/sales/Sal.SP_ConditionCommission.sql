-- Replaces the conditions of a commission period of the session's company by p_rows, all or nothing, under
-- right 3163 (and 3164 when rows go). p_rows is the window's list: [{"DRecNo": the stored condition or 0,
-- "Row", "RefSaleCenter", "RefDeliverySite", "RefCity", "RefProcess", "RefSaleMethod", "RefGroupCustomer",
-- "RefCustomer", "RefGroupObject", "RefObject", "RefScruple", "Low", "High", "RefObjectA", "RefScrupleA",
-- "Amount"}], numbers as JSON numbers or texts with "," separators. A stored condition keeps its key. The
-- row checks are the window's, in its order; a period with a calculation refuses (the tables' trigger).
-- Returns the number of conditions stored.
CREATE OR REPLACE FUNCTION Sal.SP_ConditionCommission(p_company integer, p_period integer, p_rows jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_calc integer;
    v_row jsonb;
    v_n integer := 0;
    v_low numeric;
    v_high numeric;
    v_amount numeric;
    v_key integer;
    v_row_no integer;
    v_kept integer[] := '{}';
    v_rows jsonb := coalesce(p_rows, '[]');
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 3163);
    SELECT p.IndexCalculation INTO v_calc FROM Sal.Tbl_DefineCommission p
     WHERE p.Company = p_company AND p.RecNo = p_period;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'دوره انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;

    FOR v_row IN SELECT * FROM jsonb_array_elements(v_rows) LOOP
        v_n := v_n + 1;
        v_low := nullif(replace(v_row->>'Low', ',', ''), '')::numeric;
        v_high := nullif(replace(v_row->>'High', ',', ''), '')::numeric;
        v_amount := nullif(replace(v_row->>'Amount', ',', ''), '')::numeric;
        IF v_low IS NULL THEN
            RAISE EXCEPTION 'ردیف %: لطفا از را وارد کنيد.', v_n USING ERRCODE = 'check_violation';
        ELSIF v_high IS NULL THEN
            RAISE EXCEPTION 'ردیف %: لطفا تا را وارد کنيد.', v_n USING ERRCODE = 'check_violation';
        ELSIF v_high < v_low THEN
            RAISE EXCEPTION 'ردیف %: "از" بزرگتر از "تا" است.', v_n USING ERRCODE = 'check_violation';
        ELSIF v_calc = 3 AND nullif(replace(v_row->>'RefObjectA', ',', ''), '') IS NULL THEN
            RAISE EXCEPTION 'ردیف %: لطفا کالا را وارد کنيد.', v_n USING ERRCODE = 'check_violation';
        ELSIF v_calc = 3 AND nullif(replace(v_row->>'RefScrupleA', ',', ''), '') IS NULL THEN
            RAISE EXCEPTION 'ردیف %: لطفا واحد سنجش را وارد کنيد.', v_n USING ERRCODE = 'check_violation';
        ELSIF coalesce(v_amount, 0) = 0 THEN
            RAISE EXCEPTION 'ردیف %: لطفا مقدار را وارد کنيد.', v_n USING ERRCODE = 'check_violation';
        ELSIF v_calc = 1 AND v_amount > 100 THEN
            RAISE EXCEPTION 'درصد نمی تواند بزرگتر از 100 باشد.' USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;

    -- Stored conditions the list no longer has go, under the delete right.
    SELECT coalesce(array_agg((r->>'DRecNo')::integer), '{}') INTO v_kept
      FROM jsonb_array_elements(v_rows) r WHERE coalesce((r->>'DRecNo')::integer, 0) <> 0;
    IF EXISTS (SELECT 1 FROM Sal.Tbl_ConditionCommission c
                WHERE c.Company = p_company AND c.RefRecNo = p_period AND c.DRecNo <> ALL (v_kept)) THEN
        PERFORM Main.Fun_RequireRight(p_company, 3164);
        DELETE FROM Sal.Tbl_ConditionCommission c
         WHERE c.Company = p_company AND c.RefRecNo = p_period AND c.DRecNo <> ALL (v_kept);
    END IF;
    v_n := 0;
    FOR v_row IN SELECT * FROM jsonb_array_elements(v_rows) LOOP
        v_n := v_n + 1;
        v_row_no := coalesce(nullif(v_row->>'Row', '')::integer, v_n);
        v_key := coalesce((v_row->>'DRecNo')::integer, 0);
        IF v_key <> 0 THEN
            UPDATE Sal.Tbl_ConditionCommission c
               SET Row = v_row_no, RefSaleCenter = (v_row->>'RefSaleCenter')::integer,
                   RefDeliverySite = (v_row->>'RefDeliverySite')::integer, RefCity = (v_row->>'RefCity')::integer,
                   RefProcess = (v_row->>'RefProcess')::integer, RefSaleMethod = (v_row->>'RefSaleMethod')::integer,
                   RefGroupCustomer = (v_row->>'RefGroupCustomer')::integer,
                   RefCustomer = (v_row->>'RefCustomer')::integer, RefGroupObject = (v_row->>'RefGroupObject')::integer,
                   RefObject = (v_row->>'RefObject')::integer, RefScruple = (v_row->>'RefScruple')::integer,
                   Low = replace(v_row->>'Low', ',', '')::numeric, High = replace(v_row->>'High', ',', '')::numeric,
                   RefObjectA = nullif(replace(v_row->>'RefObjectA', ',', ''), '')::integer,
                   RefScrupleA = nullif(replace(v_row->>'RefScrupleA', ',', ''), '')::integer,
                   Amount = replace(v_row->>'Amount', ',', '')::numeric
             WHERE c.Company = p_company AND c.RefRecNo = p_period AND c.DRecNo = v_key;
            IF NOT FOUND THEN
                RAISE EXCEPTION 'شرط انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
            END IF;
        ELSE
            INSERT INTO Sal.Tbl_ConditionCommission (
                DRecNo, Company, RefRecNo, Row, RefSaleCenter, RefDeliverySite, RefCity, RefProcess, RefSaleMethod,
                RefGroupCustomer, RefCustomer, RefGroupObject, RefObject, RefScruple, Low, High, RefObjectA,
                RefScrupleA, Amount)
            VALUES (Main.SP_GeneratePK(p_company, 'Sal', 'Tbl_ConditionCommission'), p_company, p_period, v_row_no,
                    (v_row->>'RefSaleCenter')::integer, (v_row->>'RefDeliverySite')::integer,
                    (v_row->>'RefCity')::integer, (v_row->>'RefProcess')::integer,
                    (v_row->>'RefSaleMethod')::integer, (v_row->>'RefGroupCustomer')::integer,
                    (v_row->>'RefCustomer')::integer, (v_row->>'RefGroupObject')::integer,
                    (v_row->>'RefObject')::integer, (v_row->>'RefScruple')::integer,
                    replace(v_row->>'Low', ',', '')::numeric, replace(v_row->>'High', ',', '')::numeric,
                    nullif(replace(v_row->>'RefObjectA', ',', ''), '')::integer,
                    nullif(replace(v_row->>'RefScrupleA', ',', ''), '')::integer,
                    replace(v_row->>'Amount', ',', '')::numeric);
        END IF;
    END LOOP;
    RETURN v_n;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_ConditionCommission(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_ConditionCommission(integer, integer, jsonb) TO tarvanel_user;
COMMENT ON FUNCTION Sal.SP_ConditionCommission IS
    'Replaces the conditions of a commission period of the session''s company (rights 3163, 3164 for removed rows); returns their number.';
