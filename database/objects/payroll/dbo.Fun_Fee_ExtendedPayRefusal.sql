-- Refuses the edit (or, p_delete, the removal) of a payment outside the work record, with the user's
-- message: a posted row (voucher number on a detail row; posting stamps the rows, not the header), then a
-- payslip of the pay date's month: for an edit the issued regular payslip of one of its persons, for a
-- removal any payslip row of its persons in the month; then another session building the voucher of the
-- payment's pay date and item (dbo.Fun_Fee_PostingHeld). The save asks the same of a new payment's date
-- and item (p_order null: only that).
DROP FUNCTION IF EXISTS dbo.Fun_Fee_ExtendedPayRefusal(integer, integer, boolean);
CREATE FUNCTION dbo.Fun_Fee_ExtendedPayRefusal(p_company integer, p_order integer, p_delete boolean,
                                               p_paydate varchar DEFAULT NULL, p_behoof integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_head record;
BEGIN
    IF p_paydate IS NOT NULL
       AND dbo.Fun_Fee_PostingHeld(p_company, ARRAY[2], left(p_paydate, 4)::integer,
                                   substr(p_paydate, 6, 2)::integer, p_paydate, p_behoof) THEN
        RAISE EXCEPTION 'پرداخت خارج کارکرد در فرم صدور سند حسابداري باز است. ' USING ERRCODE = 'lock_not_available';
    END IF;
    IF p_order IS NULL THEN
        RETURN;
    END IF;
    SELECT * INTO v_head FROM Tbl_Fee_HeaderExtendedPay h WHERE h.Company = p_company AND h.OrderCode = p_order;
    IF v_head.AdvertNo > 0 OR EXISTS (SELECT 1 FROM Tbl_Fee_DetailExtendedPay d WHERE d.Company = p_company
                                          AND d.OrderCode = p_order AND d.AdvertNo > 0) THEN
        RAISE EXCEPTION 'برای پرداخت انتخابی سند حسابداری صادر شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Fee_MonthFee f
                 JOIN Tbl_Fee_DetailExtendedPay d ON d.Company = f.Company AND d.PersonelCode = f.PersonelCode
                WHERE d.Company = p_company AND d.OrderCode = p_order
                  AND f.Year = left(v_head.PayDate, 4)::integer AND f.Month = substr(v_head.PayDate, 6, 2)::integer
                  AND (p_delete OR (f.OrderCode = 0 AND coalesce(f.Issued, 0) = 1))) THEN
        RAISE EXCEPTION '%', ' فیش حقوقی ' || left(v_head.PayDate, 7) || ' صادر شده است '
            USING ERRCODE = 'check_violation';
    END IF;
    IF dbo.Fun_Fee_PostingHeld(p_company, ARRAY[2], left(v_head.PayDate, 4)::integer,
                               substr(v_head.PayDate, 6, 2)::integer, v_head.PayDate, v_head.BehoofCode) THEN
        RAISE EXCEPTION 'پرداخت خارج کارکرد در فرم صدور سند حسابداري باز است. ' USING ERRCODE = 'lock_not_available';
    END IF;
END $$;

COMMENT ON FUNCTION dbo.Fun_Fee_ExtendedPayRefusal IS
    'Refuses the edit or removal of a posted or closed payment outside the work record. For its writers.';
