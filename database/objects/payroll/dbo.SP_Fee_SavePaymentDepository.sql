-- Saves a hand-entered contribution row of a membership (System 0, IsPrice 0: a note that holds no money
-- until the payslip uses it): a new one (p_recno null) under right 749, a change under 750. A row the
-- program wrote or the payslip used is not changed. The month lies within the membership, not before the
-- member's latest payslip, and has no other row. A change carries p_version, the version of the row
-- ('fee.fundpayment') its window read; one changed since is refused (SQLSTATE TV001). Returns the row's key.
DROP FUNCTION IF EXISTS dbo.SP_Fee_SavePaymentDepository(integer, integer, integer, integer, integer, numeric, numeric,
                                                         integer);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SavePaymentDepository(p_company integer, p_enrol integer, p_recno integer,
                                                           p_year integer, p_month integer, p_employee numeric,
                                                           p_master numeric, p_count integer,
                                                           p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_enrol Tbl_Fee_EnrolDepository%ROWTYPE;
    v_row Tbl_Fee_PaymentDepository%ROWTYPE;
    v_last integer;
    v_recno integer := p_recno;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN p_recno IS NULL THEN 749 ELSE 750 END);
    SELECT * INTO v_enrol FROM Tbl_Fee_EnrolDepository WHERE Company = p_company AND RecNo = p_enrol;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'عضویت انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM dbo.Fun_Fee_LockPersonel(p_company, v_enrol.PersonelCode);
    IF p_recno IS NOT NULL THEN
        SELECT * INTO v_row FROM Tbl_Fee_PaymentDepository WHERE Company = p_company AND RecNo = p_recno
                                                              AND RefEnrol = p_enrol FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'پرداخت انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        PERFORM Main.SP_CheckRecordVersion('fee.fundpayment', p_company, ARRAY[p_recno::text], p_version);
        IF v_row.System = 1 THEN
            RAISE EXCEPTION 'پرداخت انتخابی سیستمی می باشد.' USING ERRCODE = 'check_violation';
        END IF;
        IF v_row.IsPrice = 1 THEN
            RAISE EXCEPTION 'پرداخت انتخابی در محاسبه حقوق استفاده شده است.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF p_year IS NULL OR p_year NOT BETWEEN 1300 AND 1600 OR p_month IS NULL OR p_month NOT BETWEEN 1 AND 12
       OR coalesce(p_employee, 0) < 0 OR coalesce(p_master, 0) < 0 OR coalesce(p_count, 0) < 0 THEN
        RAISE EXCEPTION 'مقادیر پرداخت نامعتبر می باشد .' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_year * 12 + p_month < v_enrol.StartYear * 12 + v_enrol.StartMonth THEN
        RAISE EXCEPTION 'تاریخ پرداخت نمی تواند قبل از شروع اقساط باشد.' USING ERRCODE = 'check_violation';
    END IF;
    v_last := dbo.Fun_Fee_LastPayslipMonth(p_company, v_enrol.PersonelCode);
    IF p_year * 12 + p_month < v_last THEN
        RAISE EXCEPTION '%', 'حقوق تا "' || dbo.Fun_Fee_MonthName((v_last - 1) % 12 + 1) || ' ' || (v_last - 1) / 12
                             || '" پرداخت شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_enrol.EndYear IS NOT NULL AND p_year * 12 + p_month > v_enrol.EndYear * 12 + v_enrol.EndMonth THEN
        RAISE EXCEPTION '%', 'صندوق در تاریخ "' || dbo.Fun_Fee_MonthName(v_enrol.EndMonth) || ' ' || v_enrol.EndYear
                             || '" تسویه شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Fee_PaymentDepository WHERE Company = p_company AND RefEnrol = p_enrol
                  AND Year = p_year AND Month = p_month AND RecNo IS DISTINCT FROM p_recno) THEN
        RAISE EXCEPTION '%', 'تاریخ "' || dbo.Fun_Fee_MonthName(p_month) || ' ' || p_year || '" وجود دارد.'
            USING ERRCODE = 'unique_violation';
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_paymentdepository', true);
    IF p_recno IS NULL THEN
        v_recno := Main.SP_GeneratePK(p_company, 'dbo', 'Tbl_Fee_PaymentDepository');
        INSERT INTO Tbl_Fee_PaymentDepository (Company, RecNo, RefEnrol, Year, Month, AmountEmployee, AmountMaster,
                                               Count, System, IsPrice)
        VALUES (p_company, v_recno, p_enrol, p_year, p_month, coalesce(p_employee, 0), coalesce(p_master, 0),
                coalesce(p_count, 0), 0, 0);
    ELSE
        UPDATE Tbl_Fee_PaymentDepository SET Year = p_year, Month = p_month, AmountEmployee = coalesce(p_employee, 0),
                                             AmountMaster = coalesce(p_master, 0), Count = coalesce(p_count, 0)
         WHERE Company = p_company AND RecNo = p_recno;
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_paymentdepository', false);
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SavePaymentDepository(integer, integer, integer, integer, integer, numeric, numeric,
                                                        integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SavePaymentDepository(integer, integer, integer, integer, integer, numeric, numeric,
                                                           integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SavePaymentDepository IS
    'Saves a hand-entered contribution row of a fund membership. Called by the instalment change window.';
