-- The attributes and serials of a daily report's product and consumption rows go with the rows, however
-- they go (a row left out of a save, the report's delete and its cascade).
CREATE OR REPLACE FUNCTION dbo.Trg_Por_RowSpecialsDelete() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_TABLE_NAME = 'tbl_por_productionobject' THEN
        DELETE FROM Clr.Tbl_DetailDocumentSpecial s USING old_rows o
         WHERE s.Company = o.Company AND s.TagSystem = 5 AND s.RefProdObject = o.DRecNo;
        DELETE FROM Tbl_Clr_SerialObject s USING old_rows o
         WHERE s.Company = o.Company AND s.TagSystem = 4 AND s.RefDRecNoClr = o.DRecNo;
    ELSE
        DELETE FROM Clr.Tbl_DetailDocumentSpecial s USING old_rows o
         WHERE s.Company = o.Company AND s.TagSystem = 6 AND s.RefWasterObject = o.RowID;
        DELETE FROM Tbl_Clr_SerialObject s USING old_rows o
         WHERE s.Company = o.Company AND s.TagSystem = 3 AND s.RefDRecNoClr = o.RowID;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Por_RowSpecialsDelete() FROM PUBLIC;
DROP TRIGGER IF EXISTS Trg_Por_RowSpecialsDelete ON dbo.Tbl_Por_ProductionObject;
CREATE TRIGGER Trg_Por_RowSpecialsDelete AFTER DELETE ON dbo.Tbl_Por_ProductionObject
    REFERENCING OLD TABLE AS old_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_RowSpecialsDelete();
DROP TRIGGER IF EXISTS Trg_Por_RowSpecialsDelete ON dbo.Tbl_Por_WasterObject;
CREATE TRIGGER Trg_Por_RowSpecialsDelete AFTER DELETE ON dbo.Tbl_Por_WasterObject
    REFERENCING OLD TABLE AS old_rows FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_RowSpecialsDelete();

COMMENT ON FUNCTION dbo.Trg_Por_RowSpecialsDelete IS
    'Deletes the attributes and serials of deleted daily report product and consumption rows. Statement trigger of the row tables.';
COMMENT ON TRIGGER Trg_Por_RowSpecialsDelete ON dbo.Tbl_Por_ProductionObject IS 'Deletes the attributes and serials of deleted product rows.';
COMMENT ON TRIGGER Trg_Por_RowSpecialsDelete ON dbo.Tbl_Por_WasterObject IS 'Deletes the attributes and serials of deleted consumption rows.';
