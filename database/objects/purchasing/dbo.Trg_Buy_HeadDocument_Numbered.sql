-- A service purchase header is committed with its number: the save writes it last, in the same
-- transaction, and no writer may leave it out.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_HeadDocument_Numbered()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Buy_HeadDocument d WHERE d.RecNo = NEW.RecNo OFFSET 0) d
                WHERE d.Company = NEW.Company AND d.DocumentNo IS NULL) THEN
        RAISE EXCEPTION 'شماره سند وارد نشده است' USING ERRCODE = 'not_null_violation',
            DETAIL = format('document %s', NEW.RecNo);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_HeadDocument_Numbered() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Buy_HeadDocument_Numbered ON dbo.Tbl_Buy_HeadDocument;
CREATE CONSTRAINT TRIGGER Trg_Buy_HeadDocument_Numbered AFTER INSERT OR UPDATE OF DocumentNo ON dbo.Tbl_Buy_HeadDocument
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW WHEN (NEW.DocumentNo IS NULL)
    EXECUTE FUNCTION dbo.Trg_Buy_HeadDocument_Numbered();

COMMENT ON FUNCTION dbo.Trg_Buy_HeadDocument_Numbered IS
    'Refuses at the commit a service purchase header still without its number. Trigger function of Trg_Buy_HeadDocument_Numbered.';
COMMENT ON TRIGGER Trg_Buy_HeadDocument_Numbered ON dbo.Tbl_Buy_HeadDocument IS
    'A service purchase header written without its number has it by the commit (dbo.Trg_Buy_HeadDocument_Numbered).';
