-- An automatic document that goes takes its links with it, so its base document is open to be issued again;
-- for every writer, since documents go by several paths.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_AutoDocumentGone()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    DELETE FROM Clr.Tbl_HeadAutoDocument a WHERE a.Company = OLD.Company AND a.RefAuto = OLD.RecNo;
    RETURN OLD;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_AutoDocumentGone() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Clr_AutoDocumentGone ON Tbl_Clr_HeadDocument;
CREATE TRIGGER Trg_Clr_AutoDocumentGone AFTER DELETE ON Tbl_Clr_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_AutoDocumentGone();

COMMENT ON FUNCTION Clr.Trg_Clr_AutoDocumentGone IS
    'Removes the links of an automatic document that goes. Trigger of Tbl_Clr_HeadDocument.';
COMMENT ON TRIGGER Trg_Clr_AutoDocumentGone ON Tbl_Clr_HeadDocument IS
    'Removes the links of an automatic document that goes.';
