-- Calculates and stores a run of the bonus ('Tide'), years-of-service ('Years') or leave ('Vacation') window
-- for a month, employment type and insurance, in the caller's one transaction: one row a person and kind,
-- replaced in place, so a recalculated row keeps its payment method (PayType) and voucher number. A row
-- gives only its person, kind and days; every figure is the server's (dbo.Fun_Fee_ReserveReckoned: the
-- person's decree, the item's formula by the program's evaluator, the work calendar, the tax), so an amount
-- sent with a row is not read. The server holds the rest for every writer: the work's right
-- (dbo.Fun_Fee_ReserveRight) for each row's mode, the session's company, a person of the company, no one
-- else building the month's payroll voucher of the run, no posted leave row of the month for a leave run
-- (for a bonus or years run, no posted row of a listed person),
-- the refusals of dbo.Fun_Fee_ReserveRefusal (a posted row stays as it is), a tax percentage of 0..100. Each person is locked, so two sessions take turns. The
-- person's running totals move by the days the row changed (dbo.SP_Fee_MoveReserveTotals). Each row's
-- version is the person's reserves' ('fee.reserves') as the window read them: a person whose reserves
-- another writer changed since is refused (SQLSTATE TV001).
--   p_rows  [{person, index, days, version}]
-- Returns how many rows were stored.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveReserves(p_kind varchar, p_company integer, p_year integer,
                                                   p_month integer, p_employee integer, p_insurance integer,
                                                   p_paydate varchar, p_centtax numeric, p_taxtable boolean,
                                                   p_rows jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row record;
    v_why text;
    v_count integer := 0;
    v_table smallint := CASE WHEN p_taxtable THEN -1 ELSE 0 END;
    v_last integer := CASE WHEN p_kind = 'Tide' THEN 2 ELSE 3 END; -- the highest kind
    v_before numeric;
    v_fig jsonb;
    v_f record;
    v_monthname text := (ARRAY['فروردین','اردیبهشت','خرداد','تیر','مرداد','شهریور','مهر','آبان','آذر','دی',
                               'بهمن','اسفند'])[p_month];
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF p_kind NOT IN ('Tide', 'Years', 'Vacation') THEN
        RAISE EXCEPTION 'نوع محاسبه معتبر نیست.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_month IS NULL OR p_month NOT BETWEEN 1 AND 12 OR p_year IS NULL THEN
        RAISE EXCEPTION 'ماه موثر را انتخاب کنید !' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_centtax IS NULL OR p_centtax NOT BETWEEN 0 AND 100 THEN
        RAISE EXCEPTION 'درصد مالیات باید بین 0 تا 100 باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_paydate), false) THEN
        RAISE EXCEPTION 'تاریخ پرداخت معتبر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    -- A leave run is refused once any leave row of the company's month, of any person, is posted.
    IF p_kind = 'Vacation' AND EXISTS (SELECT 1 FROM Tbl_Fee_BuyVacation v
                                        WHERE v.Company = p_company AND v.Year = p_year AND v.Month = p_month
                                          AND v.AdvertNo > 0) THEN
        RAISE EXCEPTION '%', 'سند حسابداری مرخصی ماه ' || v_monthname || ' صادر شده صادر شده است.'
            USING ERRCODE = 'check_violation';
    END IF;
    -- A bonus or years run is refused once a listed person's row of the month, of the run's mode, is posted.
    IF p_kind IN ('Tide', 'Years')
       AND EXISTS (SELECT 1 FROM jsonb_array_elements(coalesce(p_rows, '[]'::jsonb)) r
                     JOIN dbo.View_Fee_Reserves v
                       ON v.Kind = p_kind AND v.Company = p_company AND v.PersonelCode = r ->> 'person'
                      AND v.Year = p_year AND v.Month = p_month AND v.AdvertNo > 0
                      AND (p_kind = 'Tide' OR (v.IndexKind = 0) = (coalesce((r ->> 'index')::integer, 0) = 0))) THEN
        RAISE EXCEPTION '%', 'سند حسابداری ' || CASE p_kind WHEN 'Tide' THEN 'عیدی' ELSE 'سنوات' END || ' ماه '
                             || v_monthname || ' صادر شده صادر شده است.'
            USING ERRCODE = 'check_violation';
    END IF;
    -- The run as a whole waits while another session builds the voucher of one of its documents.
    IF EXISTS (SELECT 1 FROM (SELECT DISTINCT coalesce((r ->> 'index')::integer, 0) AS index
                                FROM jsonb_array_elements(coalesce(p_rows, '[]'::jsonb)) r) k
                WHERE dbo.Fun_Fee_PostingHeld(p_company, ARRAY[dbo.Fun_Fee_ReservePostingKind(p_kind, k.index)],
                                              p_year, p_month, NULL, NULL)) THEN
        RAISE EXCEPTION '%', CASE WHEN p_kind = 'Tide'
                                  THEN 'عیدی ماه ' || v_monthname || '  در فرم صدور سند حسابداري باز است. '
                                  ELSE ' این اطلاعات در جای دیگر در فرم صدور سند حسابداري باز است. ' END
            USING ERRCODE = 'lock_not_available';
    END IF;
    FOR v_row IN
        SELECT r ->> 'person' AS person, coalesce((r ->> 'index')::integer, 0) AS index,
               (r ->> 'days')::numeric AS days, (r ->> 'version')::bigint AS version
          FROM jsonb_array_elements(coalesce(p_rows, '[]'::jsonb)) r
         ORDER BY 1
    LOOP
        PERFORM Main.Fun_RequireRight(p_company, dbo.Fun_Fee_ReserveRight(p_kind, v_row.index));
        IF v_row.index NOT BETWEEN 0 AND v_last THEN
            RAISE EXCEPTION 'نوع محاسبه معتبر نیست.' USING ERRCODE = 'invalid_parameter_value';
        END IF;
        PERFORM 1 FROM Tbl_Fee_DefinePersonel WHERE Company = p_company AND PersonelCode = v_row.person FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'پرسنل انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        v_why := dbo.Fun_Fee_ReserveRefusal(p_kind, p_company, v_row.person, p_year, p_month, v_row.index);
        IF v_why IS NOT NULL THEN
            RAISE EXCEPTION '%', v_why USING ERRCODE = 'check_violation';
        END IF;
        v_fig := dbo.Fun_Fee_ReserveReckoned(p_kind, p_company, p_year, p_month, p_employee, p_insurance,
                                             p_paydate, p_centtax, p_taxtable, v_row.person, v_row.index,
                                             v_row.days);
        SELECT * INTO v_f FROM jsonb_to_record(v_fig) AS x(days numeric, saved numeric, price numeric, tax numeric,
                                                           containtax numeric, exemption numeric, fiat integer);
        PERFORM Main.SP_CheckRecordVersion('fee.reserves', p_company, ARRAY[v_row.person::text], v_row.version);
        v_before := coalesce((SELECT r.Days FROM dbo.View_Fee_Reserves r
                               WHERE r.Kind = p_kind AND r.Company = p_company AND r.PersonelCode = v_row.person
                                 AND r.Year = p_year AND r.Month = p_month AND r.IndexKind = v_row.index), 0);
        IF p_kind = 'Tide' THEN
            PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_buytide', true);
            INSERT INTO Tbl_Fee_BuyTide AS t (Company, PersonelCode, Year, Month, CalculateType, BuyTide, Price,
                                              ContainTax, PriceTax, Pay, Exemption, CentTax, TaxTable, FiatCode,
                                              EmployeeCode, CodeInsurance, PayDate)
            VALUES (p_company, v_row.person, p_year, p_month, v_row.index, v_f.days, v_f.price,
                    v_f.containtax, v_f.tax, v_f.price - v_f.tax, v_f.exemption, p_centtax, v_table,
                    v_f.fiat, p_employee, p_insurance, p_paydate)
            ON CONFLICT (Company, PersonelCode, Year, Month, CalculateType) DO UPDATE
               SET BuyTide = EXCLUDED.BuyTide, Price = EXCLUDED.Price, ContainTax = EXCLUDED.ContainTax,
                   PriceTax = EXCLUDED.PriceTax, Pay = EXCLUDED.Pay, Exemption = EXCLUDED.Exemption,
                   CentTax = EXCLUDED.CentTax, TaxTable = EXCLUDED.TaxTable, FiatCode = EXCLUDED.FiatCode,
                   EmployeeCode = EXCLUDED.EmployeeCode, CodeInsurance = EXCLUDED.CodeInsurance,
                   PayDate = EXCLUDED.PayDate;
            PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_buytide', false);
        ELSIF p_kind = 'Years' THEN
            PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_buyyears', true);
            INSERT INTO Tbl_Fee_BuyYears (Company, PersonelCode, Year, Month, IndexKind, BuyYears, SaveYears, Price,
                                          PriceTax, Pay, CentTax, TaxTable, FiatCode, EmployeeCode, CodeInsurance,
                                          PayDate)
            VALUES (p_company, v_row.person, p_year, p_month, v_row.index, v_f.days, v_f.saved, v_f.price,
                    v_f.tax, v_f.price - v_f.tax, p_centtax, v_table, v_f.fiat, p_employee, p_insurance,
                    p_paydate)
            ON CONFLICT (Company, PersonelCode, Year, Month, IndexKind) DO UPDATE
               SET BuyYears = EXCLUDED.BuyYears, SaveYears = EXCLUDED.SaveYears, Price = EXCLUDED.Price,
                   PriceTax = EXCLUDED.PriceTax, Pay = EXCLUDED.Pay, CentTax = EXCLUDED.CentTax,
                   TaxTable = EXCLUDED.TaxTable, FiatCode = EXCLUDED.FiatCode, EmployeeCode = EXCLUDED.EmployeeCode,
                   CodeInsurance = EXCLUDED.CodeInsurance, PayDate = EXCLUDED.PayDate;
            PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_buyyears', false);
        ELSE
            PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_buyvacation', true);
            INSERT INTO Tbl_Fee_BuyVacation (Company, PersonelCode, Year, Month, IndexKind, BuyVacation,
                                             SaveVacation, Price, PriceTax, Pay, CentTax, TaxTable, FiatCode,
                                             EmployeeCode, CodeInsurance, PayDate)
            VALUES (p_company, v_row.person, p_year, p_month, v_row.index, v_f.days, v_f.saved, v_f.price,
                    v_f.tax, v_f.price - v_f.tax, p_centtax, v_table, v_f.fiat, p_employee, p_insurance,
                    p_paydate)
            ON CONFLICT (Company, PersonelCode, Year, Month, IndexKind) DO UPDATE
               SET BuyVacation = EXCLUDED.BuyVacation, SaveVacation = EXCLUDED.SaveVacation,
                   Price = EXCLUDED.Price, PriceTax = EXCLUDED.PriceTax, Pay = EXCLUDED.Pay,
                   CentTax = EXCLUDED.CentTax, TaxTable = EXCLUDED.TaxTable, FiatCode = EXCLUDED.FiatCode,
                   EmployeeCode = EXCLUDED.EmployeeCode, CodeInsurance = EXCLUDED.CodeInsurance,
                   PayDate = EXCLUDED.PayDate;
            PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_buyvacation', false);
        END IF;
        PERFORM dbo.SP_Fee_MoveReserveTotals(p_kind, p_company, v_row.person, p_year, p_month, p_employee,
                                             v_row.index, v_before, v_f.days);
        v_count := v_count + 1;
    END LOOP;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveReserves(varchar, integer, integer, integer, integer, integer, varchar,
                                               numeric, boolean, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveReserves(varchar, integer, integer, integer, integer, integer, varchar,
                                                  numeric, boolean, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveReserves IS
    'Stores a bonus, years or leave calculation run, keeping payment methods and voucher numbers. For payroll/reserves.';
