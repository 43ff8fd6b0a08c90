-- Stores a person's regular payslip (OrderCode 0) of a month, as the server reckoned it, in the caller's one
-- transaction. Internal: only dbo.SP_Fee_CalculatePayslip (and the installation's role) calls it, with the
-- reply of the server's calculation, so no user stores figures of their own through it.
-- The old row and its items go, the new row (ISFee 1) and its items come, so a failure keeps the old
-- payslip whole. The caller has checked right 699 and the session's company and holds the person's lock
-- (dbo.Fun_Fee_LockPersonel), so two sessions take turns. An issued or posted payslip of the month, a
-- month whose voucher is being built or is posted, the month's tax file of a type whose tax the payroll
-- works out, a regular payslip of a later month, or a filed insurance list of the month that lists the
-- person or covers the decree's kind and contract row, refuses it.
--   p_head   fiscalYear, codeTax, payDate, employee, insurance, armInsurance, sumAdd, sumUnder, pay, sumIncome,
--            funds [{fund, employee, master}]: the month's contributions to the savings funds, the sides the
--            payslip values (a side left out keeps its amount)
-- A contribution goes on the month's row of the person's latest enrolment covering the month (a hand row
-- keeps its IsPrice), or a new row (IsPrice 1, Count 1, System 1); a fund the person is not a member of in
-- the month refuses the payslip. Rows an earlier calculation made (System 1) that this one does not write go.
--   p_items  {itemname: amount as decimal text}; p_texts {itemname: text}
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SavePayslip(p_company integer, p_person varchar, p_year integer,
                                                  p_month integer, p_fiat integer, p_head jsonb, p_items jsonb,
                                                  p_texts jsonb)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_old record;
    v_fund record;
    v_enrol integer;
    v_enrols integer[] := '{}';
    v_refusal text;
BEGIN
    IF p_month IS NULL OR p_month NOT BETWEEN 1 AND 12 OR p_year IS NULL THEN
        RAISE EXCEPTION 'ماه موثر را انتخاب کنید !' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    SELECT * INTO v_old FROM Tbl_Fee_MonthFee
     WHERE Company = p_company AND PersonelCode = p_person AND Year = p_year AND Month = p_month AND OrderCode = 0;
    IF FOUND AND (coalesce(v_old.Issued, 0) = 1 OR coalesce(v_old.AdvertNo, 0) > 0) THEN
        RAISE EXCEPTION '%', 'فیش حقوقی پرسنل ' || p_person || ' صادر شده است و قابل تغییر نمیباشد .'
            USING ERRCODE = 'check_violation';
    END IF;
    -- A month whose voucher is being built or is posted keeps its payslips until the voucher is taken back.
    IF dbo.Fun_Fee_MonthPostingRefusal(p_company, p_year, p_month) IS NOT NULL THEN
        RAISE EXCEPTION '%', dbo.Fun_Fee_MonthPostingRefusal(p_company, p_year, p_month) USING ERRCODE = 'check_violation';
    END IF;
    -- The month's tax file went out with the payslips as they were: a file made meanwhile waits for this
    -- save (the company's tax offices are held to the end of the transaction), one made before is seen.
    PERFORM 1 FROM Tbl_Fee_DefineArmTax WHERE Company = p_company FOR SHARE;
    v_refusal := dbo.Fun_Fee_TaxFileRefusal(p_company, p_year, p_month, (p_head ->> 'employee')::integer);
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee
                WHERE Company = p_company AND PersonelCode = p_person AND OrderCode = 0
                  AND (Year > p_year OR (Year = p_year AND Month > p_month))) THEN
        RAISE EXCEPTION '%', 'پرسنل ' || p_person || ' در ماههای بعدی دارای محاسبه حقوق میباشد .'
            USING ERRCODE = 'check_violation';
    END IF;
    -- The month's insurance file went out with the payslip as it was. A filing of the month's list and this
    -- save take turns: the month's list heads are held to the end of the transaction, so a filing that
    -- comes later waits for the payslip, and one that came first is waited for and seen (the check below
    -- is a statement of its own, which reads what the filing committed).
    PERFORM 1 FROM Tbl_Fee_InsuranceReportHeads h
     WHERE h.Company = p_company AND h.Year = p_year AND h.Month = p_month AND h.IsDifferent = 0
       FOR SHARE;
    IF EXISTS (SELECT 1 FROM Tbl_Fee_InsuranceReportHeads h
                WHERE h.Company = p_company AND h.Year = p_year AND h.Month = p_month AND h.IsDifferent = 0
                  AND h.Filed = 1
                  AND (EXISTS (SELECT 1 FROM Tbl_Fee_InsuranceReports r
                                WHERE r.Company = h.Company AND r.ReportNumber = h.ReportNumber
                                  AND r.PersonelCode = p_person)
                       OR EXISTS (SELECT 1 FROM Tbl_Fee_FiatMaster d
                                   WHERE d.Company = p_company AND d.PersonelCode = p_person AND d.FiatCode = p_fiat
                                     AND h.Kinds && ARRAY[(p_head ->> 'insurance')::integer, d.CodeInsurance]
                                     AND coalesce(nullif(btrim(d.PromiseNO), '0'), '') = h.PromiseNo))) THEN
        RAISE EXCEPTION '%', 'لیست بیمه ماه ' || p_year || '/' || lpad(p_month::text, 2, '0')
                             || ' پرسنل ' || p_person || ' ارسال شده است و فیش حقوقی قابل محاسبه نمیباشد .'
            USING ERRCODE = 'check_violation';
    END IF;
    DELETE FROM Tbl_Fee_MonthFeeItems
     WHERE Company = p_company AND PersonelCode = p_person AND Year = p_year AND Month = p_month AND OrderCode = 0;
    DELETE FROM Tbl_Fee_MonthFee
     WHERE Company = p_company AND PersonelCode = p_person AND Year = p_year AND Month = p_month AND OrderCode = 0;
    INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiscalYear, CodeTax, PayDate,
                                  FiatCode, EmployeeCode, ISFee, CodeInsurance, CodeArmInsurance, SumAdd, SumUnder,
                                  Pay, SumIncome, PayType, AdvertNo, Massage)
    VALUES (p_company, p_person, p_year, p_month, 0, p_head ->> 'fiscalYear', (p_head ->> 'codeTax')::integer,
            p_head ->> 'payDate', p_fiat, (p_head ->> 'employee')::integer, 1, (p_head ->> 'insurance')::integer,
            (p_head ->> 'armInsurance')::integer, (p_head ->> 'sumAdd')::numeric, (p_head ->> 'sumUnder')::numeric,
            (p_head ->> 'pay')::numeric, (p_head ->> 'sumIncome')::numeric, coalesce(v_old.PayType, 0), 0,
            v_old.Massage);
    INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, Amount, TextValue)
    SELECT p_company, p_person, p_year, p_month, 0, e.key, (e.value #>> '{}')::numeric, NULL
      FROM jsonb_each(coalesce(p_items, '{}'::jsonb)) e
    UNION ALL
    SELECT p_company, p_person, p_year, p_month, 0, e.key, NULL, e.value #>> '{}'
      FROM jsonb_each(coalesce(p_texts, '{}'::jsonb)) e;

    -- The contributions are the payroll's, under the payslip's right rather than the members' one.
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_paymentdepository', true);
    FOR v_fund IN SELECT (f ->> 'fund')::integer AS Fund, (f ->> 'employee')::numeric AS Employee,
                         (f ->> 'master')::numeric AS Master
                    FROM jsonb_array_elements(coalesce(p_head -> 'funds', '[]'::jsonb)) f
    LOOP
        SELECT max(e.RecNo) INTO v_enrol FROM Tbl_Fee_EnrolDepository e
         WHERE e.Company = p_company AND e.RefDepository = v_fund.Fund AND e.PersonelCode = p_person
           AND (e.StartYear, e.StartMonth) <= (p_year, p_month)
           AND (e.EndYear IS NULL OR (e.EndYear, e.EndMonth) >= (p_year, p_month));
        IF v_enrol IS NULL THEN
            RAISE EXCEPTION '%', 'پرسنل ' || p_person || ' در ماه ' || p_year || '/' || lpad(p_month::text, 2, '0')
                                 || ' عضو صندوق پس انداز ' || coalesce(v_fund.Fund::text, '') || ' نیست .'
                USING ERRCODE = 'check_violation';
        END IF;
        v_enrols := v_enrols || v_enrol;
        UPDATE Tbl_Fee_PaymentDepository
           SET AmountEmployee = coalesce(v_fund.Employee, AmountEmployee),
               AmountMaster = coalesce(v_fund.Master, AmountMaster)
         WHERE Company = p_company AND RefEnrol = v_enrol AND Year = p_year AND Month = p_month;
        IF NOT FOUND THEN
            INSERT INTO Tbl_Fee_PaymentDepository (Company, RecNo, RefEnrol, Year, Month, AmountEmployee,
                                                   AmountMaster, IsPrice, Count, System)
            VALUES (p_company, Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Fee_PaymentDepository', 1), v_enrol,
                    p_year, p_month, coalesce(v_fund.Employee, 0), coalesce(v_fund.Master, 0), 1, 1, 1);
        END IF;
    END LOOP;
    DELETE FROM Tbl_Fee_PaymentDepository p
     USING Tbl_Fee_EnrolDepository e
     WHERE p.Company = p_company AND p.Year = p_year AND p.Month = p_month AND p.System = 1
       AND e.Company = p.Company AND e.RecNo = p.RefEnrol AND e.PersonelCode = p_person
       AND NOT (p.RefEnrol = ANY (v_enrols));
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_paymentdepository', false);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SavePayslip(integer, varchar, integer, integer, integer, jsonb, jsonb, jsonb) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION dbo.SP_Fee_SavePayslip(integer, varchar, integer, integer, integer, jsonb, jsonb, jsonb)
    FROM tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SavePayslip IS
    'Replaces a person''s regular payslip of a month by what the server reckoned. Called by dbo.SP_Fee_CalculatePayslip.';
