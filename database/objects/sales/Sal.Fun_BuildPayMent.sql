-- A new instalment schedule of a sale document from the number of instalments, the repayment period in
-- days and the average due days, of which two are enough: the one given as 0 is derived (the average of n
-- equal instalments spread evenly over d days is d(n+1)/2n). The document's total is spread in whole rials
-- over the instalments, the remainder on the last; instalment k falls d*k/n days (rounded) after the sale
-- date. Returns Error (null when it went well, else the text to show), the schedule's PayHead, DayDiff and
-- NumPay, and its rows [{Date, Rial, PercentPay}] for Sal.Fun_PayMentFigures. It writes nothing. The
-- total is an amount: right 3341.
CREATE OR REPLACE FUNCTION Sal.Fun_BuildPayMent(p_company integer, p_ref integer, p_num integer, p_days integer,
                                                p_head integer)
RETURNS TABLE (Error text, PayHead integer, DayDiff integer, NumPay integer, Rows jsonb)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_doc record;
    n integer := coalesce(p_num, 0);
    d integer := coalesce(p_days, 0);
    v_share numeric;
BEGIN
    PERFORM Sal.SP_RequireSaleAmounts(p_company);
    SELECT * INTO v_doc FROM Sal.Fun_PayMentDocument(p_company, p_ref, false);
    IF n < 0 OR d < 0 OR coalesce(p_head, 0) < 0 THEN
        Error := 'تعداد اقساط، مدت باز پرداخت و راس کل نباید منفی باشند.';
    ELSIF n = 0 AND d > 0 AND coalesce(p_head, 0) > 0 THEN
        IF 2 * p_head <= d THEN
            Error := 'راس کل باید بیش از نصف مدت باز پرداخت باشد.';
        ELSE
            n := greatest(round(d::numeric / (2 * p_head - d))::integer, 1);
        END IF;
    ELSIF n > 0 AND d = 0 AND coalesce(p_head, 0) > 0 THEN
        d := round(2 * n * p_head::numeric / (n + 1))::integer;
    END IF;
    IF Error IS NULL AND (n < 1 OR d < 1) THEN
        Error := 'تعداد اقساط و مدت باز پرداخت را وارد کنید.';
    ELSIF Error IS NULL AND v_doc.SumTot <= 0 THEN
        Error := 'مبلغ فروش سند صفر است.';
    ELSIF Error IS NULL AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(v_doc.DocumentDate), false) THEN
        Error := 'تاریخ فروش معتبر نیست.';
    END IF;
    IF Error IS NOT NULL THEN
        RETURN NEXT;
        RETURN;
    END IF;
    v_share := trunc(v_doc.SumTot / n, 0);
    SELECT jsonb_agg(jsonb_build_object(
               'Date', Clr.Fun_SolarAddDays(v_doc.DocumentDate, round(d * k::numeric / n)::integer),
               'Rial', trim_scale(CASE WHEN k = n THEN v_doc.SumTot - v_share * (n - 1) ELSE v_share END),
               'PercentPay', 0) ORDER BY k)
      INTO Rows FROM generate_series(1, n) AS k;
    SELECT max(f.PayHead) INTO PayHead FROM Sal.Fun_PayMentFigures(p_company, p_ref, Rows) f;
    DayDiff := d;
    NumPay := n;
    RETURN NEXT;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_BuildPayMent(integer, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_BuildPayMent(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_BuildPayMent IS
    'A new instalment schedule of a sale document (number, period, average due days; the missing one derived), not stored. Called by the instalments window.';
