-- The rows of a confirmed daily report, or of one that warehouse documents stand on, stay as they are, for
-- every writer: checked once a statement over the rows it touched (products, consumption, activities,
-- people, stoppages), by the report each row belongs to.
CREATE OR REPLACE FUNCTION dbo.Trg_Por_ReportRowsState() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_keys jsonb;
BEGIN
    IF TG_TABLE_NAME IN ('tbl_por_wasterobject', 'tbl_por_projectobject') THEN
        -- The product rows are read by their keys, one probe a row, whatever the planner knows of the tables.
        IF TG_OP = 'INSERT' THEN
            SELECT jsonb_agg(DISTINCT jsonb_build_array(p.Company, p.RefRecNo)) INTO v_keys
              FROM (SELECT DISTINCT Company, RefDRecNo FROM new_rows) t
              CROSS JOIN LATERAL (SELECT p.Company, p.RefRecNo FROM Tbl_Por_ProductionObject p
                                   WHERE p.DRecNo = t.RefDRecNo AND p.Company = t.Company) p;
        ELSIF TG_OP = 'DELETE' THEN
            SELECT jsonb_agg(DISTINCT jsonb_build_array(p.Company, p.RefRecNo)) INTO v_keys
              FROM (SELECT DISTINCT Company, RefDRecNo FROM old_rows) t
              CROSS JOIN LATERAL (SELECT p.Company, p.RefRecNo FROM Tbl_Por_ProductionObject p
                                   WHERE p.DRecNo = t.RefDRecNo AND p.Company = t.Company) p;
        ELSE
            SELECT jsonb_agg(DISTINCT jsonb_build_array(p.Company, p.RefRecNo)) INTO v_keys
              FROM (SELECT Company, RefDRecNo FROM new_rows UNION SELECT Company, RefDRecNo FROM old_rows) t
              CROSS JOIN LATERAL (SELECT p.Company, p.RefRecNo FROM Tbl_Por_ProductionObject p
                                   WHERE p.DRecNo = t.RefDRecNo AND p.Company = t.Company) p;
        END IF;
    ELSIF TG_OP = 'INSERT' THEN
        SELECT jsonb_agg(DISTINCT jsonb_build_array(t.Company, t.RefRecNo)) INTO v_keys FROM new_rows t;
    ELSIF TG_OP = 'DELETE' THEN
        SELECT jsonb_agg(DISTINCT jsonb_build_array(t.Company, t.RefRecNo)) INTO v_keys FROM old_rows t;
    ELSE
        SELECT jsonb_agg(DISTINCT jsonb_build_array(t.Company, t.RefRecNo)) INTO v_keys
          FROM (SELECT Company, RefRecNo FROM new_rows UNION SELECT Company, RefRecNo FROM old_rows) t;
    END IF;
    PERFORM dbo.Fun_Por_RequireReportsOpen(v_keys);
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Por_ReportRowsState() FROM PUBLIC;
DROP TRIGGER IF EXISTS Trg_Por_ReportRowsInsert ON dbo.Tbl_Por_ProductionObject;
CREATE TRIGGER Trg_Por_ReportRowsInsert AFTER INSERT ON dbo.Tbl_Por_ProductionObject REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState();
DROP TRIGGER IF EXISTS Trg_Por_ReportRowsUpdate ON dbo.Tbl_Por_ProductionObject;
CREATE TRIGGER Trg_Por_ReportRowsUpdate AFTER UPDATE ON dbo.Tbl_Por_ProductionObject REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState();
DROP TRIGGER IF EXISTS Trg_Por_ReportRowsDelete ON dbo.Tbl_Por_ProductionObject;
CREATE TRIGGER Trg_Por_ReportRowsDelete AFTER DELETE ON dbo.Tbl_Por_ProductionObject REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState();
DROP TRIGGER IF EXISTS Trg_Por_ReportRowsInsert ON dbo.Tbl_Por_WasterObject;
CREATE TRIGGER Trg_Por_ReportRowsInsert AFTER INSERT ON dbo.Tbl_Por_WasterObject REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState();
DROP TRIGGER IF EXISTS Trg_Por_ReportRowsUpdate ON dbo.Tbl_Por_WasterObject;
CREATE TRIGGER Trg_Por_ReportRowsUpdate AFTER UPDATE ON dbo.Tbl_Por_WasterObject REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState();
DROP TRIGGER IF EXISTS Trg_Por_ReportRowsDelete ON dbo.Tbl_Por_WasterObject;
CREATE TRIGGER Trg_Por_ReportRowsDelete AFTER DELETE ON dbo.Tbl_Por_WasterObject REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState();
DROP TRIGGER IF EXISTS Trg_Por_ReportRowsInsert ON dbo.Tbl_Por_ProjectObject;
CREATE TRIGGER Trg_Por_ReportRowsInsert AFTER INSERT ON dbo.Tbl_Por_ProjectObject REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState();
DROP TRIGGER IF EXISTS Trg_Por_ReportRowsUpdate ON dbo.Tbl_Por_ProjectObject;
CREATE TRIGGER Trg_Por_ReportRowsUpdate AFTER UPDATE ON dbo.Tbl_Por_ProjectObject REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState();
DROP TRIGGER IF EXISTS Trg_Por_ReportRowsDelete ON dbo.Tbl_Por_ProjectObject;
CREATE TRIGGER Trg_Por_ReportRowsDelete AFTER DELETE ON dbo.Tbl_Por_ProjectObject REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState();
DROP TRIGGER IF EXISTS Trg_Por_ReportRowsInsert ON dbo.Tbl_Por_PersonelObject;
CREATE TRIGGER Trg_Por_ReportRowsInsert AFTER INSERT ON dbo.Tbl_Por_PersonelObject REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState();
DROP TRIGGER IF EXISTS Trg_Por_ReportRowsUpdate ON dbo.Tbl_Por_PersonelObject;
CREATE TRIGGER Trg_Por_ReportRowsUpdate AFTER UPDATE ON dbo.Tbl_Por_PersonelObject REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState();
DROP TRIGGER IF EXISTS Trg_Por_ReportRowsDelete ON dbo.Tbl_Por_PersonelObject;
CREATE TRIGGER Trg_Por_ReportRowsDelete AFTER DELETE ON dbo.Tbl_Por_PersonelObject REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState();
DROP TRIGGER IF EXISTS Trg_Por_ReportRowsInsert ON dbo.Tbl_Por_StopTime;
CREATE TRIGGER Trg_Por_ReportRowsInsert AFTER INSERT ON dbo.Tbl_Por_StopTime REFERENCING NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState();
DROP TRIGGER IF EXISTS Trg_Por_ReportRowsUpdate ON dbo.Tbl_Por_StopTime;
CREATE TRIGGER Trg_Por_ReportRowsUpdate AFTER UPDATE ON dbo.Tbl_Por_StopTime REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState();
DROP TRIGGER IF EXISTS Trg_Por_ReportRowsDelete ON dbo.Tbl_Por_StopTime;
CREATE TRIGGER Trg_Por_ReportRowsDelete AFTER DELETE ON dbo.Tbl_Por_StopTime REFERENCING OLD TABLE AS old_rows
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowsState();

COMMENT ON FUNCTION dbo.Trg_Por_ReportRowsState IS
    'Keeps the rows of confirmed or documented daily reports as they are. Statement trigger of the report''s row tables.';
COMMENT ON TRIGGER Trg_Por_ReportRowsInsert ON dbo.Tbl_Por_ProductionObject IS
    'Refuses inserts to the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_ReportRowsUpdate ON dbo.Tbl_Por_ProductionObject IS
    'Refuses changes to the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_ReportRowsDelete ON dbo.Tbl_Por_ProductionObject IS
    'Refuses deletes to the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_ReportRowsInsert ON dbo.Tbl_Por_WasterObject IS
    'Refuses inserts to the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_ReportRowsUpdate ON dbo.Tbl_Por_WasterObject IS
    'Refuses changes to the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_ReportRowsDelete ON dbo.Tbl_Por_WasterObject IS
    'Refuses deletes to the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_ReportRowsInsert ON dbo.Tbl_Por_ProjectObject IS
    'Refuses inserts to the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_ReportRowsUpdate ON dbo.Tbl_Por_ProjectObject IS
    'Refuses changes to the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_ReportRowsDelete ON dbo.Tbl_Por_ProjectObject IS
    'Refuses deletes to the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_ReportRowsInsert ON dbo.Tbl_Por_PersonelObject IS
    'Refuses inserts to the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_ReportRowsUpdate ON dbo.Tbl_Por_PersonelObject IS
    'Refuses changes to the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_ReportRowsDelete ON dbo.Tbl_Por_PersonelObject IS
    'Refuses deletes to the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_ReportRowsInsert ON dbo.Tbl_Por_StopTime IS
    'Refuses inserts to the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_ReportRowsUpdate ON dbo.Tbl_Por_StopTime IS
    'Refuses changes to the rows of a confirmed daily report.';
COMMENT ON TRIGGER Trg_Por_ReportRowsDelete ON dbo.Tbl_Por_StopTime IS
    'Refuses deletes to the rows of a confirmed daily report.';
