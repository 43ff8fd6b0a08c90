-- Refuses a change to the rows of daily reports that are confirmed or that warehouse documents stand on
-- (documents are issued only for confirmed reports, and a report keeps its confirmation while they stand).
-- p_reports: (company, report key) pairs as [[company, recno], ...]; keys no longer stored pass (their
-- header's own delete was checked).
CREATE OR REPLACE FUNCTION dbo.Fun_Por_RequireReportsOpen(p_reports jsonb)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_bad record;
BEGIN
    SELECT r.Company, r.RecNo, r.Status INTO v_bad
      FROM (SELECT DISTINCT (e ->> 0)::integer AS Company, (e ->> 1)::integer AS RecNo
              FROM jsonb_array_elements(coalesce(p_reports, '[]')) e) k
      JOIN Tbl_Por_DailyReport r ON r.Company = k.Company AND r.RecNo = k.RecNo
     WHERE r.Status = 2
     LIMIT 1;
    IF FOUND THEN
        IF dbo.Fun_Por_ReportHasDocuments(v_bad.Company, v_bad.RecNo) THEN
            RAISE EXCEPTION 'از سند فوق در عملیات های بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
        END IF;
        RAISE EXCEPTION 'گزارش کار تایید شده است و قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_RequireReportsOpen(jsonb) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Por_RequireReportsOpen IS
    'Refuses changes to the rows of confirmed daily reports or of those warehouse documents stand on. Called by dbo.Trg_Por_ReportRowsState.';
