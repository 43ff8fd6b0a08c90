-- Refuses a year-end voucher in a year whose branch already has its closing voucher (p_closed), or dated
-- apart from the vouchers of its kind already issued in the year (p_other_date, their date; null when
-- none). check_violation, which the callers answer with Tag 0. Shared by the accounting and the group
-- ledgers' year-end vouchers, which read the facts in their own voucher tables.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_YearEndPlace(p_closing boolean, p_closed boolean, p_other_date varchar)
RETURNS void
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_closed THEN
        RAISE EXCEPTION '%', 'در سال مالي جاري به علت صدور سند اختتاميه' || E'\n' || '        امکان صدور سند نمي باشد.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF p_other_date IS NOT NULL THEN
        RAISE EXCEPTION '%', CASE WHEN p_closing THEN 'تمام سندهای اختتامیه باید دریک روز صادرشود'
                                  ELSE 'تمام سندهای افتتاحیه باید دریک روز صادرشود' END
                             || E'\n' || '     درتاریخ' || p_other_date || '  سند وجود دارد'
            USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Acc_YearEndPlace(boolean, boolean, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_YearEndPlace(boolean, boolean, varchar) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Acc_YearEndPlace IS
    'Refuses a year-end voucher in a closed year or on another day than its kind''s. Called by the accounting and group year-end voucher functions.';
