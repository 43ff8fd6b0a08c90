-- Sets how (0 none, 1 bank, 2 cash box, 3 salary payable) and on which date ("yyyy/mm/dd", PayTypeDate)
-- the chosen persons' payments of a month were paid (the payment-method report): p_kind 'Fee' the regular
-- payslips, 'Tide' the bonus, 'Years' and 'Vacation' the buy-backs (p_index their kind; the bonus's
-- calculation type), 'Extended' a payment outside the work record (p_index its number; p_year and p_month
-- are not read). The payment method feeds the bank files, so it needs the right of the payment's own work
-- (the payslip's 699, a payment's edit right 703, else dbo.Fun_Fee_ReserveRight) and the session's
-- company; a posted row keeps its voucher number and takes the method like any other. A blank date
-- refuses ("تاریخ پرداخت مشخص نشده !"); a null one keeps the stored date (dbo.SP_Fee_PayTypeSet). Returns
-- how many rows changed.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_UpdatePayType(p_kind varchar, p_company integer, p_year integer,
                                                    p_month integer, p_index integer, p_persons varchar[],
                                                    p_paytype integer, p_paydate varchar)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF p_paytype IS NULL OR p_paytype NOT BETWEEN 0 AND 3 THEN
        RAISE EXCEPTION 'نحوه پرداخت معتبر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_paydate IS NOT NULL AND btrim(p_paydate, ' /_') = '' THEN
        RAISE EXCEPTION 'تاریخ پرداخت مشخص نشده !' USING ERRCODE = 'check_violation';
    END IF;
    IF p_paydate IS NOT NULL AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_paydate), false) THEN
        RAISE EXCEPTION 'تاریخ پرداخت معتبر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF p_kind = 'Fee' THEN
        PERFORM Main.Fun_RequireRight(p_company, 699);
        UPDATE Tbl_Fee_MonthFee SET PayType = p_paytype, PayTypeDate = coalesce(p_paydate, PayTypeDate)
         WHERE Company = p_company AND Year = p_year AND Month = p_month AND OrderCode = 0
           AND PersonelCode = ANY (p_persons);
        GET DIAGNOSTICS v_count = ROW_COUNT;
        RETURN v_count;
    END IF;
    IF p_kind = 'Extended' THEN
        PERFORM Main.Fun_RequireRight(p_company, 703);
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_detailextendedpay', true);
        UPDATE Tbl_Fee_DetailExtendedPay
           SET PayType = p_paytype, PayTypeDate = coalesce(p_paydate, PayTypeDate)
         WHERE Company = p_company AND OrderCode = p_index AND PersonelCode = ANY (p_persons);
        GET DIAGNOSTICS v_count = ROW_COUNT;
        PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_detailextendedpay', false);
        RETURN v_count;
    END IF;
    IF dbo.Fun_Fee_ReserveRight(p_kind, p_index) IS NULL OR (p_kind <> 'Tide' AND p_index = 0) THEN
        RAISE EXCEPTION 'نوع محاسبه معتبر نیست.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Main.Fun_RequireRight(p_company, dbo.Fun_Fee_ReserveRight(p_kind, p_index));
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_buy' || lower(p_kind), true);
    IF p_kind = 'Tide' THEN
        UPDATE Tbl_Fee_BuyTide SET PayType = p_paytype, PayTypeDate = coalesce(p_paydate, PayTypeDate)
         WHERE Company = p_company AND Year = p_year AND Month = p_month AND CalculateType = p_index
           AND PersonelCode = ANY (p_persons);
    ELSIF p_kind = 'Years' THEN
        UPDATE Tbl_Fee_BuyYears SET PayType = p_paytype, PayTypeDate = coalesce(p_paydate, PayTypeDate)
         WHERE Company = p_company AND Year = p_year AND Month = p_month AND IndexKind = p_index
           AND PersonelCode = ANY (p_persons);
    ELSE
        UPDATE Tbl_Fee_BuyVacation SET PayType = p_paytype, PayTypeDate = coalesce(p_paydate, PayTypeDate)
         WHERE Company = p_company AND Year = p_year AND Month = p_month AND IndexKind = p_index
           AND PersonelCode = ANY (p_persons);
    END IF;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_fee_buy' || lower(p_kind), false);
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_UpdatePayType(varchar, integer, integer, integer, integer, varchar[], integer,
                                                varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_UpdatePayType(varchar, integer, integer, integer, integer, varchar[], integer,
                                                   varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_UpdatePayType IS
    'Sets the payment method and its date of chosen payments of a month. For the payment-method report.';
