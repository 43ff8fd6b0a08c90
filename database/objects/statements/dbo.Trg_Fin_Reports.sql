-- A booklet's rules for every writer: its fiscal year and comparison year are its company's, the comparison
-- year starts before its own year, its period ends inside its year, and once it has pages its definition
-- no longer changes (it may still be copied or deleted).
CREATE OR REPLACE FUNCTION dbo.Fun_Fin_ReportsCheck() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_year record;
    v_end varchar := to_char(NEW.CurrentEndDate, 'FM0000/00/00');
BEGIN
    IF TG_OP = 'UPDATE' AND EXISTS (SELECT 1 FROM Fin_Pages p WHERE p.ReportID = OLD.ReportID) THEN
        RAISE EXCEPTION 'شما قادر به تغییر این گزارش نمی باشید' USING ERRCODE = 'check_violation';
    END IF;
    SELECT y.StartFiscalYear, y.EndFiscalYear INTO v_year
      FROM Tbl_Main_DefineFiscalYear y WHERE y.RecNo = NEW.CurrentFiscalYear_RecNo AND y.Company = NEW.CompanyID;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'تاریخ سال مالی جاری نا معتبر می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_end < v_year.StartFiscalYear OR v_end > v_year.EndFiscalYear THEN
        RAISE EXCEPTION 'تاریخ پایان در بازه معتبر نمی باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.PreviousFiscalYear_RecNo <> 0 AND NOT EXISTS (
           SELECT 1 FROM Tbl_Main_DefineFiscalYear y
            WHERE y.RecNo = NEW.PreviousFiscalYear_RecNo AND y.Company = NEW.CompanyID
              AND y.StartFiscalYear < v_year.StartFiscalYear) THEN
        RAISE EXCEPTION 'سال مالی مقایسه ای نا معتبر می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fin_ReportsCheck() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Fin_Reports ON dbo.Fin_Reports;
CREATE TRIGGER Trg_Fin_Reports BEFORE INSERT OR UPDATE ON dbo.Fin_Reports
    FOR EACH ROW EXECUTE FUNCTION dbo.Fun_Fin_ReportsCheck();

COMMENT ON FUNCTION dbo.Fun_Fin_ReportsCheck IS
    'Refuses a booklet of another company''s years, a period ending outside its year, and any change of a booklet that has pages. Trigger of Fin_Reports.';
COMMENT ON TRIGGER Trg_Fin_Reports ON dbo.Fin_Reports IS 'A booklet''s years, period and lock once it has pages.';
