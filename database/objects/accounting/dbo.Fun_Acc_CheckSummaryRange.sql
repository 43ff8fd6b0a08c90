-- Refuses a summary-voucher issue's arguments: a start or end number missing, the end before the start, an
-- unknown kind or a monthly issue without a valid date. Shared by the accounting and group ledger's issues.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_CheckSummaryRange(p_kind integer, p_fromno integer, p_tono integer,
                                                         p_documentdate varchar)
RETURNS void LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF coalesce(p_fromno, 0) <= 0 THEN
        RAISE EXCEPTION 'لطفا شماره سند شروع را وارد نماييد' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF coalesce(p_tono, 0) <= 0 THEN
        RAISE EXCEPTION 'لطفا شماره سند پايان را وارد نماييد' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_tono < p_fromno THEN
        RAISE EXCEPTION 'شماره سند شروع  بايد کوچکتر از شماره سند  پايان باشد.'
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_kind IS NULL OR p_kind NOT IN (1, 2, 3)
       OR (p_kind = 1 AND NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_documentdate), false)) THEN
        RAISE EXCEPTION 'نوع سند کل نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
END $$;

COMMENT ON FUNCTION dbo.Fun_Acc_CheckSummaryRange IS
    'Refuses invalid arguments of a summary-voucher issue; called by the accounting and group issues.';
