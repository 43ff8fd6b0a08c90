-- The next daily number of a company's date, under the numbering lock of the voucher numbers, held until
-- the writer's transaction ends, so two writers never take one number (the header's unique daily number
-- backs it, and its index serves the read whatever the year holds). A voucher not yet numbered holds a
-- number below 1, which does not count. The ordinals keep to this server's range (dbo.Fun_Acc_DaysRange).
-- One plan for every call (plan_cache_mode): planned for a company the statistics have not seen, the day's
-- largest number was read over the company's headers of that date instead of backwards along its index.
-- Read as the first row of the unique index's order, with sorting off (enable_sort), so that only that
-- index can give it: a new installation's tables, never analysed, make every index look as good for a
-- company's day, and the plan a session keeps read all the day's headers at each save (0.2-0.3 ms a save
-- from 500 to 1,500 vouchers on one day, fresh server, growing with the day).
DROP FUNCTION IF EXISTS dbo.Fun_Acc_NextDaysNo(integer, varchar);
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_NextDaysNo(p_company integer, p_fiscalyear varchar,
                                                  p_documentdate varchar)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp
    SET plan_cache_mode = force_generic_plan SET enable_sort = off AS $$
DECLARE
    v_range record;
    v_next integer;
BEGIN
    SELECT * INTO v_range FROM dbo.Fun_Acc_DaysRange(p_company);
    PERFORM pg_advisory_xact_lock(p_company, hashtext(lower('Tbl_Acc_HeadDocumentAccounting.DocumentNo')));
    v_next := coalesce((SELECT h.DaysNo FROM Tbl_Acc_HeadDocumentAccounting h
                         WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear
                           AND h.DocumentDate = p_documentdate AND h.DaysNo BETWEEN v_range.Low AND v_range.High
                         ORDER BY h.DaysNo DESC LIMIT 1), v_range.Low - 1) + 1;
    IF v_next > v_range.High THEN
        RAISE EXCEPTION 'شماره روزانه سند از محدوده این سرور گذشته است' USING ERRCODE = 'check_violation';
    END IF;
    RETURN v_next;
END $$;

COMMENT ON FUNCTION dbo.Fun_Acc_NextDaysNo IS
    'The next daily number of a date under the voucher numbering lock; used by dbo.Fun_Acc_NextVoucherNumbers and the re-dating of dbo.SP_Acc_SaveDocument.';
