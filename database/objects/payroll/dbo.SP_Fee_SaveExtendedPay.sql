-- Stores a payment outside the work record (p_order null: a new one, numbered here) in the caller's one
-- transaction, and returns its number. The server holds every rule for every writer: right 702 (new) or
-- 703 (edit), the session's company, a valid pay date inside one of the company's fiscal years, an item
-- of the company, at least one person, each a person of the company with a decree of the type and
-- insurance in force in the month, a whole, non-negative gross; no person with the month's regular payslip
-- (new rows), no edit of a payment with a posted row or with a payslip of the month issued for its persons,
-- no write while another session builds the voucher of the payment (its old or new pay date and item).
-- The tax is the server's (dbo.Fun_Fee_ExtendedPayTax); net = G - T. Rows are
-- replaced in place, so a row keeps its payment method and voucher number.
--   p_cent    the tax percentage, null for a payment exempt from tax
--   p_params  the automatic parameters {FixPrice, DayFiat, CountCalc, MinPrice, MaxPrice, CountDays,
--             MaxDays, ListFiat} as the window holds them (texts)
--   p_rows    [{person, price}]
--   p_version the version of the payment ('fee.extendedpay') its window read; a stored payment changed since
--             (its rows' method or voucher number among it) is refused (SQLSTATE TV001)
DROP FUNCTION IF EXISTS dbo.SP_Fee_SaveExtendedPay(integer, integer, integer, integer, varchar, integer, integer,
                                                   jsonb, jsonb);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveExtendedPay(p_company integer, p_order integer, p_employee integer,
                                                      p_insurance integer, p_paydate varchar, p_behoof integer,
                                                      p_cent integer, p_params jsonb, p_rows jsonb,
                                                      p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_order integer := p_order;
    v_ym text := left(p_paydate, 7);
    v_row record;
    v_fiat integer;
    v_tax numeric;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN p_order IS NULL THEN 702 ELSE 703 END);
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_paydate), false) THEN
        RAISE EXCEPTION 'تاریخ پرداخت نامعتبر می باشد !' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineFiscalYear y WHERE y.Company = p_company
                      AND p_paydate BETWEEN y.StartFiscalYear AND y.EndFiscalYear) THEN
        RAISE EXCEPTION 'تاریخ پرداخت باید در بازه سال مالی باشد !' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Fee_BehoofMaster m WHERE m.Company = p_company AND m.BehoofCode = p_behoof) THEN
        RAISE EXCEPTION 'عنوان عامل نامعتبر می باشد !' USING ERRCODE = 'check_violation';
    END IF;
    IF jsonb_array_length(coalesce(p_rows, '[]'::jsonb)) = 0 THEN
        RAISE EXCEPTION 'هیچ پرسنلی در لیست پرداخت وجود ندارد !' USING ERRCODE = 'check_violation';
    END IF;
    IF p_cent IS NOT NULL AND p_cent NOT BETWEEN 1 AND 99 THEN
        RAISE EXCEPTION 'درصد مالیات را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM dbo.Fun_Fee_ExtendedPayRefusal(p_company, NULL, false, p_paydate, p_behoof);
    IF v_order IS NULL THEN
        PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_HeaderExtendedPay'), p_company);
        v_order := coalesce((SELECT max(h.OrderCode) FROM Tbl_Fee_HeaderExtendedPay h WHERE h.Company = p_company), 0) + 1;
    ELSE
        PERFORM 1 FROM Tbl_Fee_HeaderExtendedPay h WHERE h.Company = p_company AND h.OrderCode = v_order FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'پرداخت انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('fee.extendedpay', p_company, ARRAY[v_order::text], p_version);
        PERFORM dbo.Fun_Fee_ExtendedPayRefusal(p_company, v_order, false);
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_headerextendedpay', true);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_detailextendedpay', true);
    INSERT INTO Tbl_Fee_HeaderExtendedPay AS h (Company, OrderCode, EmployeeCode, CodeInsurance, PayDate, Year,
                                                BehoofCode, SeeTax, CentTax, FixPrice, DayFiat, CountCalc,
                                                MinPrice, MaxPrice, CountDays, MaxDays, ListFiat)
    VALUES (p_company, v_order, p_employee, p_insurance, p_paydate, left(p_paydate, 4)::integer, p_behoof,
            CASE WHEN p_cent IS NULL THEN 0 ELSE 1 END, coalesce(p_cent, 0), p_params ->> 'FixPrice',
            p_params ->> 'DayFiat', p_params ->> 'CountCalc', p_params ->> 'MinPrice', p_params ->> 'MaxPrice',
            p_params ->> 'CountDays', p_params ->> 'MaxDays', p_params ->> 'ListFiat')
    ON CONFLICT (Company, OrderCode) DO UPDATE
       SET EmployeeCode = EXCLUDED.EmployeeCode, CodeInsurance = EXCLUDED.CodeInsurance, PayDate = EXCLUDED.PayDate,
           Year = EXCLUDED.Year, BehoofCode = EXCLUDED.BehoofCode, SeeTax = EXCLUDED.SeeTax,
           CentTax = EXCLUDED.CentTax, FixPrice = EXCLUDED.FixPrice, DayFiat = EXCLUDED.DayFiat,
           CountCalc = EXCLUDED.CountCalc, MinPrice = EXCLUDED.MinPrice, MaxPrice = EXCLUDED.MaxPrice,
           CountDays = EXCLUDED.CountDays, MaxDays = EXCLUDED.MaxDays, ListFiat = EXCLUDED.ListFiat;
    DELETE FROM Tbl_Fee_DetailExtendedPay d
     WHERE d.Company = p_company AND d.OrderCode = v_order
       AND d.PersonelCode NOT IN (SELECT r ->> 'person' FROM jsonb_array_elements(p_rows) r);
    FOR v_row IN SELECT r ->> 'person' AS person, (r ->> 'price')::numeric AS price
                   FROM jsonb_array_elements(p_rows) r ORDER BY 1 LOOP
        IF v_row.price IS NULL OR v_row.price < 0 OR v_row.price <> round(v_row.price) THEN
            RAISE EXCEPTION '%', 'برای پرسنل ' || v_row.person || ' مبلغ پرداخت معتبر نیست.'
                USING ERRCODE = 'check_violation';
        END IF;
        SELECT max(f.FiatCode) INTO v_fiat FROM Tbl_Fee_FiatMaster f
         WHERE f.Company = p_company AND f.PersonelCode = v_row.person AND f.EmployeeCode = p_employee
           AND f.CodeInsurance = p_insurance AND left(f.ExecuteDate, 7) <= v_ym
           AND (f.EXPDate IS NULL OR left(f.EXPDate, 7) >= v_ym);
        IF v_fiat IS NULL THEN
            RAISE EXCEPTION '%', 'برای پرسنل ' || v_row.person || ' حکم معتبری در ماه پرداخت وجود ندارد.'
                USING ERRCODE = 'check_violation';
        END IF;
        IF NOT EXISTS (SELECT 1 FROM Tbl_Fee_DetailExtendedPay d WHERE d.Company = p_company
                          AND d.OrderCode = v_order AND d.PersonelCode = v_row.person)
           AND EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f WHERE f.Company = p_company AND f.PersonelCode = v_row.person
                          AND f.Year = left(p_paydate, 4)::integer AND f.Month = substr(p_paydate, 6, 2)::integer
                          AND f.OrderCode = 0) THEN
            RAISE EXCEPTION '%', 'برای پرسنل ' || v_row.person || ' محاسبه فیش انجام شده است.'
                USING ERRCODE = 'check_violation';
        END IF;
        v_tax := dbo.Fun_Fee_ExtendedPayTax(p_company, v_row.person, v_fiat, p_employee, p_paydate, p_cent,
                                            v_row.price);
        INSERT INTO Tbl_Fee_DetailExtendedPay (Company, OrderCode, PersonelCode, Price, PriceTax, Pay)
        VALUES (p_company, v_order, v_row.person, v_row.price, v_tax, v_row.price - v_tax)
        ON CONFLICT (Company, OrderCode, PersonelCode) DO UPDATE
           SET Price = EXCLUDED.Price, PriceTax = EXCLUDED.PriceTax, Pay = EXCLUDED.Pay;
    END LOOP;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_headerextendedpay', false);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_detailextendedpay', false);
    RETURN v_order;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveExtendedPay(integer, integer, integer, integer, varchar, integer, integer, jsonb,
                                                  jsonb, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveExtendedPay(integer, integer, integer, integer, varchar, integer, integer,
                                                     jsonb, jsonb, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveExtendedPay IS
    'Stores a payment outside the work record with its tax. For the payments window.';
