-- A kind row takes its base's fiscal year, which the unique key of a kind per company and year reads.
CREATE OR REPLACE FUNCTION Main.Trg_Main_DocumentNumber_Year()
RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    SELECT StartFiscalYear INTO NEW.StartFiscalYear
      FROM dbo.Tbl_Main_FiscalYearNumber
     WHERE Company = NEW.Company AND RecNo = NEW.RecNo;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Main_DocumentNumber_Year
    BEFORE INSERT OR UPDATE OF Company, RecNo ON Tbl_Main_DocumentNumber
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_Main_DocumentNumber_Year();

COMMENT ON FUNCTION Main.Trg_Main_DocumentNumber_Year IS
    'Trigger function of Trg_Main_DocumentNumber_Year.';
COMMENT ON TRIGGER Trg_Main_DocumentNumber_Year ON Tbl_Main_DocumentNumber IS
    'A kind row of a numbering base carries the base''s fiscal year.';
