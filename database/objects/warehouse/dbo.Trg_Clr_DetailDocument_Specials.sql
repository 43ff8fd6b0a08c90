-- A document row's stored special set goes with the row.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_DetailDocument_Specials()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    DELETE FROM Clr.Tbl_DetailDocumentSpecial s USING Clr_Old_Rows o
     WHERE s.Company = o.Company AND s.TagSystem = 1 AND s.RefDRecNo = o.DRecNo;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Clr_DetailDocument_Specials() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Clr_DetailDocument_Specials AFTER DELETE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS Clr_Old_Rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Clr_DetailDocument_Specials();

COMMENT ON FUNCTION dbo.Trg_Clr_DetailDocument_Specials IS
    'Deletes the stored special sets of deleted document rows. Trigger function of Trg_Clr_DetailDocument_Specials.';
COMMENT ON TRIGGER Trg_Clr_DetailDocument_Specials ON Tbl_Clr_DetailDocument IS
    'Deletes the special sets of deleted rows (dbo.Trg_Clr_DetailDocument_Specials).';
