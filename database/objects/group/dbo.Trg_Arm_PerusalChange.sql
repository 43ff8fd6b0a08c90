-- Counts up the change count of every company whose group vouchers or lines a statement wrote: the group
-- review's stored reports of those companies are then read again. Once a statement, in the writer's
-- transaction (a report read meanwhile keeps the former count and is not reused).
CREATE OR REPLACE FUNCTION dbo.Trg_Arm_PerusalChange()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    -- In company order, so two writers of the same companies wait for each other rather than deadlock.
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        INSERT INTO Tbl_Arm_PerusalChange AS c (Company)
        SELECT DISTINCT n.Company FROM changed_new n ORDER BY 1
            ON CONFLICT (Company) DO UPDATE SET Stamp = c.Stamp + 1;
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        INSERT INTO Tbl_Arm_PerusalChange AS c (Company)
        SELECT DISTINCT o.Company FROM changed_old o ORDER BY 1
            ON CONFLICT (Company) DO UPDATE SET Stamp = c.Stamp + 1;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Arm_PerusalChange() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Arm_HeadPerusalInsert AFTER INSERT ON Tbl_Arm_HeadDocumentAccounting
    REFERENCING NEW TABLE AS changed_new FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Arm_PerusalChange();
CREATE OR REPLACE TRIGGER Trg_Arm_HeadPerusalUpdate AFTER UPDATE ON Tbl_Arm_HeadDocumentAccounting
    REFERENCING OLD TABLE AS changed_old NEW TABLE AS changed_new
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Arm_PerusalChange();
CREATE OR REPLACE TRIGGER Trg_Arm_HeadPerusalDelete AFTER DELETE ON Tbl_Arm_HeadDocumentAccounting
    REFERENCING OLD TABLE AS changed_old FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Arm_PerusalChange();
CREATE OR REPLACE TRIGGER Trg_Arm_DetailPerusalInsert AFTER INSERT ON Tbl_Arm_DetailDocumentAccounting
    REFERENCING NEW TABLE AS changed_new FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Arm_PerusalChange();
CREATE OR REPLACE TRIGGER Trg_Arm_DetailPerusalUpdate AFTER UPDATE ON Tbl_Arm_DetailDocumentAccounting
    REFERENCING OLD TABLE AS changed_old NEW TABLE AS changed_new
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Arm_PerusalChange();
CREATE OR REPLACE TRIGGER Trg_Arm_DetailPerusalDelete AFTER DELETE ON Tbl_Arm_DetailDocumentAccounting
    REFERENCING OLD TABLE AS changed_old FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Arm_PerusalChange();

COMMENT ON FUNCTION dbo.Trg_Arm_PerusalChange IS
    'Counts up the change count of the companies whose group vouchers a statement wrote. Fired by the group voucher tables'' statement triggers.';
COMMENT ON TRIGGER Trg_Arm_HeadPerusalInsert ON Tbl_Arm_HeadDocumentAccounting IS
    'The group review''s stored reports of the written companies are read again (dbo.Trg_Arm_PerusalChange).';
COMMENT ON TRIGGER Trg_Arm_HeadPerusalUpdate ON Tbl_Arm_HeadDocumentAccounting IS
    'The group review''s stored reports of the written companies are read again (dbo.Trg_Arm_PerusalChange).';
COMMENT ON TRIGGER Trg_Arm_HeadPerusalDelete ON Tbl_Arm_HeadDocumentAccounting IS
    'The group review''s stored reports of the written companies are read again (dbo.Trg_Arm_PerusalChange).';
COMMENT ON TRIGGER Trg_Arm_DetailPerusalInsert ON Tbl_Arm_DetailDocumentAccounting IS
    'The group review''s stored reports of the written companies are read again (dbo.Trg_Arm_PerusalChange).';
COMMENT ON TRIGGER Trg_Arm_DetailPerusalUpdate ON Tbl_Arm_DetailDocumentAccounting IS
    'The group review''s stored reports of the written companies are read again (dbo.Trg_Arm_PerusalChange).';
COMMENT ON TRIGGER Trg_Arm_DetailPerusalDelete ON Tbl_Arm_DetailDocumentAccounting IS
    'The group review''s stored reports of the written companies are read again (dbo.Trg_Arm_PerusalChange).';
