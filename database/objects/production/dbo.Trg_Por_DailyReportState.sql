-- The states of a daily report hold for every writer. A report that warehouse documents stand on is neither
-- changed nor deleted. A confirmed report (2) keeps what it holds; only the confirmation's own step
-- (dbo.SP_Por_ConfirmReport, rule 'Por.ReportStatus') moves its status either way, and only the production
-- warehouse's dialog (dbo.SP_Por_SetProductionCellar, rule 'Por.ProductionCellar') names its production
-- warehouse. A report is stored temporary (1) unless that step confirms it.
CREATE OR REPLACE FUNCTION dbo.Trg_Por_DailyReportState() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_old Tbl_Por_DailyReport;
BEGIN
    IF TG_OP = 'INSERT' THEN
        IF NEW.Status <> 1 AND NOT Main.Fun_RuleSwitchedOff('Por.ReportStatus') THEN
            RAISE EXCEPTION 'گزارش کار تنها با تایید آن تایید می شود.' USING ERRCODE = 'check_violation';
        END IF;
        RETURN NEW;
    END IF;
    -- Documents are issued only for a confirmed report. The production warehouse's own step has just asked
    -- it under the report's lock, so its update is not asked again.
    IF OLD.Status = 2 AND NOT (TG_OP = 'UPDATE' AND Main.Fun_RuleSwitchedOff('Por.ProductionCellar'))
       AND dbo.Fun_Por_ReportHasDocuments(OLD.Company, OLD.RecNo) THEN
        RAISE EXCEPTION 'از سند فوق در عملیات های بعدی استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF OLD.Status = 2 THEN
            RAISE EXCEPTION 'گزارش کار تایید شده است و قابل تغییر نیست.' USING ERRCODE = 'check_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF NEW.Status IS DISTINCT FROM OLD.Status AND NOT Main.Fun_RuleSwitchedOff('Por.ReportStatus') THEN
        RAISE EXCEPTION 'گزارش کار تنها با تایید آن تایید می شود.' USING ERRCODE = 'check_violation';
    END IF;
    IF OLD.Status = 2 THEN
        v_old := OLD;
        v_old.Status := NEW.Status;
        IF Main.Fun_RuleSwitchedOff('Por.ProductionCellar') THEN
            v_old.RNCellarpro := NEW.RNCellarpro;
        END IF;
        IF v_old IS DISTINCT FROM NEW THEN
            RAISE EXCEPTION 'گزارش کار تایید شده است و قابل تغییر نیست.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Por_DailyReportState() FROM PUBLIC;
DROP TRIGGER IF EXISTS Trg_Por_DailyReportState ON dbo.Tbl_Por_DailyReport;
CREATE TRIGGER Trg_Por_DailyReportState BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Por_DailyReport
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Por_DailyReportState();

COMMENT ON FUNCTION dbo.Trg_Por_DailyReportState IS
    'Holds a daily report''s states for every writer: confirmed or documented reports keep what they hold. Trigger of Tbl_Por_DailyReport.';
COMMENT ON TRIGGER Trg_Por_DailyReportState ON dbo.Tbl_Por_DailyReport IS
    'Holds the daily report''s states for every writer.';
