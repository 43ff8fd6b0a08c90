-- A person's attached files (kind 3 of the shared attachments) are added, replaced and removed only by
-- holders of the right to edit persons (665), as the person's pictures are, and read with the personnel
-- window (Main.Tbl_AttachmentOwners). A holder of the right to delete persons (666) may remove them too,
-- since deleting a person takes its files with it. The size limit is the table's own.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_PersonelAttachment_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row record := CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
BEGIN
    IF (v_row.Tag = 3 OR (TG_OP = 'UPDATE' AND OLD.Tag = 3))
       AND NOT (TG_OP = 'DELETE' AND Main.Fun_HasRight(666)) THEN
        PERFORM Main.Fun_RequireRight(v_row.Company, 665);
    END IF;
    RETURN v_row;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_PersonelAttachment_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_PersonelAttachment_Rules BEFORE INSERT OR UPDATE OR DELETE
    ON Clr.Tbl_AttachFileDocument FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_PersonelAttachment_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_PersonelAttachment_Rules IS
    'Asks right 665 (or 666 to remove) for writes of persons'' attachments. Trigger function of Trg_Fee_PersonelAttachment_Rules.';
COMMENT ON TRIGGER Trg_Fee_PersonelAttachment_Rules ON Clr.Tbl_AttachFileDocument IS
    'Persons'' attachments (Tag 3) written under right 665 (dbo.Trg_Fee_PersonelAttachment_Rules).';
