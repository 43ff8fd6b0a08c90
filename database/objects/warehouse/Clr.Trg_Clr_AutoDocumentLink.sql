-- The link of an automatic document to its base stays while the automatic document does, whoever writes: it
-- is what keeps the base document (Clr.Trg_Clr_AutoDocumentBase) and a weighing ticket (Clr.Fun_WeightLocked)
-- from changing, so it goes only with the automatic document (Clr.Trg_Clr_AutoDocumentGone) and names
-- neither another base nor another document.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_AutoDocumentLink()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF (TG_OP = 'DELETE' OR (NEW.Company, NEW.RefBase, NEW.RefAuto) IS DISTINCT FROM (OLD.Company, OLD.RefBase, OLD.RefAuto))
       AND EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Clr_HeadDocument d WHERE d.RecNo = OLD.RefAuto OFFSET 0) d
           WHERE d.Company = OLD.Company) THEN
        RAISE EXCEPTION 'بر مبنای سند فوق در اسناد اتوماتیک سند صادر شده است.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_AutoDocumentLink() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Clr_AutoDocumentLink ON Clr.Tbl_HeadAutoDocument;
CREATE TRIGGER Trg_Clr_AutoDocumentLink BEFORE UPDATE OR DELETE ON Clr.Tbl_HeadAutoDocument
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_AutoDocumentLink();

COMMENT ON FUNCTION Clr.Trg_Clr_AutoDocumentLink IS
    'Keeps the link of an automatic document to its base while the automatic document exists. Trigger of Clr.Tbl_HeadAutoDocument.';
COMMENT ON TRIGGER Trg_Clr_AutoDocumentLink ON Clr.Tbl_HeadAutoDocument IS
    'An automatic document''s link goes only with the document.';
