-- The day sequence number a save claimed (Clr.Fun_NextDayNo) is its header's alone: checked at the commit,
-- under the lock of the date's number every such check takes, against the committed headers of the date.
-- A claim holds the number for the other savers; this holds it should a claim have been given up before the
-- commit (a session may release its own locks): two headers of one number take one lock, so the later
-- sees the earlier. The lock is the number's, not the date's, so that the commits of a date's other saves
-- do not queue behind each other. Headers whose number no claim of the transaction names pass.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_DayNoClaimed()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- Apart: a statement naming the list cannot be planned in a session that has none.
    IF to_regclass('pg_temp.tmp_clr_daynoclaim') IS NULL THEN
        RETURN NULL;
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_DayNoClaim');
    IF NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_DayNoClaim c
                    WHERE c.Company = NEW.Company AND c.FiscalYear = NEW.FiscalYear
                      AND c.DocumentDate = NEW.DocumentDate AND c.DayNo = NEW.DayNo) THEN
        RETURN NULL;
    END IF;
    PERFORM Main.SP_LockNumberSeries(NEW.Company, 'Tbl_Clr_HeadDocument.DayNo',
                                     NEW.FiscalYear || '|' || coalesce(NEW.DocumentDate, '') || '|' || NEW.DayNo);
    IF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument d
                WHERE d.Company = NEW.Company AND d.FiscalYear = NEW.FiscalYear
                  AND d.DocumentDate = NEW.DocumentDate AND d.DayNo = NEW.DayNo AND d.RecNo <> NEW.RecNo) THEN
        RAISE EXCEPTION 'شماره روزانه سند تکراری است، سند را دوباره ثبت کنید.' USING ERRCODE = 'unique_violation';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_DayNoClaimed() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Clr_DayNoClaimed ON Tbl_Clr_HeadDocument;
CREATE CONSTRAINT TRIGGER Trg_Clr_DayNoClaimed AFTER INSERT OR UPDATE OF DayNo, DocumentDate ON Tbl_Clr_HeadDocument
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_DayNoClaimed();

COMMENT ON FUNCTION Clr.Trg_Clr_DayNoClaimed IS
    'Checks at the commit that a claimed day sequence number of a warehouse document is its header''s alone. Trigger function of Trg_Clr_DayNoClaimed.';
COMMENT ON TRIGGER Trg_Clr_DayNoClaimed ON Tbl_Clr_HeadDocument IS
    'A claimed day sequence number is checked against the committed headers at the commit (Clr.Trg_Clr_DayNoClaimed).';
