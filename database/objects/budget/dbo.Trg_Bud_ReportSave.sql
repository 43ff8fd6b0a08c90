-- A saved report of the quantity and amount report names only fields of its kind's tree, one at least that rows
-- are made of, and filters only on what its kind's report function filters on: anything else would fail when
-- the report is opened again.
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_ReportSave() RETURNS trigger
LANGUAGE plpgsql SET search_path = dbo, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM unnest(NEW.Fields) f
                WHERE NOT EXISTS (SELECT 1 FROM Tbl_Bud_ReportField r
                                   WHERE r.TypeReport = NEW.TypeReport AND r.FieldName = f AND r.Kind > 0)) THEN
        RAISE EXCEPTION 'فیلدهای گزارش نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    -- At least one of them a field rows are made of, and the filter the kind's.
    PERFORM dbo.Fun_Bud_ReportRequest(NEW.TypeReport, ARRAY(
                SELECT r.FieldName::text FROM Tbl_Bud_ReportField r
                 WHERE r.TypeReport = NEW.TypeReport AND r.Kind = 1 AND r.FieldName = ANY (NEW.Fields)), NEW.Filter);
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Bud_ReportSave BEFORE INSERT OR UPDATE ON Tbl_Bud_ReportSave
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_ReportSave();

COMMENT ON FUNCTION dbo.Trg_Bud_ReportSave IS 'Trigger function of Trg_Bud_ReportSave.';
COMMENT ON TRIGGER Trg_Bud_ReportSave ON Tbl_Bud_ReportSave IS
    'A saved report names only its kind''s fields and filters.';
