-- Raises the rights stamp of every user whose rights rows a statement changed; a change of the twins, or a
-- TRUNCATE, raises every user's. The stamp changes in the same transaction as the rights, so a reader never
-- sees the new stamp before the new rights. Users are taken in key order, so two concurrent changes never
-- wait for each other's stamp rows crosswise.
CREATE OR REPLACE FUNCTION Main.Trg_RightsStamp()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'TRUNCATE' OR TG_TABLE_NAME = 'tbl_righttwins' THEN
        UPDATE Main.Tbl_RightsStamp SET Stamp = Stamp + 1;
    ELSIF TG_OP = 'INSERT' THEN
        INSERT INTO Main.Tbl_RightsStamp AS s (Company, UserID, Stamp)
        SELECT DISTINCT Company, UserID, 1 FROM new_rows ORDER BY 1, 2
            ON CONFLICT (Company, UserID) DO UPDATE SET Stamp = s.Stamp + 1;
    ELSIF TG_OP = 'DELETE' THEN
        INSERT INTO Main.Tbl_RightsStamp AS s (Company, UserID, Stamp)
        SELECT DISTINCT Company, UserID, 1 FROM old_rows ORDER BY 1, 2
            ON CONFLICT (Company, UserID) DO UPDATE SET Stamp = s.Stamp + 1;
    ELSE
        INSERT INTO Main.Tbl_RightsStamp AS s (Company, UserID, Stamp)
        SELECT Company, UserID, 1 FROM (SELECT Company, UserID FROM new_rows
                                        UNION SELECT Company, UserID FROM old_rows) c ORDER BY 1, 2
            ON CONFLICT (Company, UserID) DO UPDATE SET Stamp = s.Stamp + 1;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Main.Trg_RightsStamp() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_RightsStamp_Insert AFTER INSERT ON dbo.Tbl_Main_DefineAccessUser
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Main.Trg_RightsStamp();
CREATE OR REPLACE TRIGGER Trg_RightsStamp_Update AFTER UPDATE ON dbo.Tbl_Main_DefineAccessUser
    REFERENCING NEW TABLE AS new_rows OLD TABLE AS old_rows FOR EACH STATEMENT
    EXECUTE FUNCTION Main.Trg_RightsStamp();
CREATE OR REPLACE TRIGGER Trg_RightsStamp_Delete AFTER DELETE ON dbo.Tbl_Main_DefineAccessUser
    REFERENCING OLD TABLE AS old_rows FOR EACH STATEMENT EXECUTE FUNCTION Main.Trg_RightsStamp();
CREATE OR REPLACE TRIGGER Trg_RightsStamp_Truncate AFTER TRUNCATE ON dbo.Tbl_Main_DefineAccessUser
    FOR EACH STATEMENT EXECUTE FUNCTION Main.Trg_RightsStamp();
CREATE OR REPLACE TRIGGER Trg_RightsStamp AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON Main.Tbl_RightTwins
    FOR EACH STATEMENT EXECUTE FUNCTION Main.Trg_RightsStamp();

COMMENT ON TRIGGER Trg_RightsStamp_Insert ON dbo.Tbl_Main_DefineAccessUser IS
    'Raises the rights stamp of the users given rights, so their running programs read their rights again.';
COMMENT ON TRIGGER Trg_RightsStamp_Update ON dbo.Tbl_Main_DefineAccessUser IS
    'Raises the rights stamp of the users whose rights rows changed.';
COMMENT ON TRIGGER Trg_RightsStamp_Delete ON dbo.Tbl_Main_DefineAccessUser IS
    'Raises the rights stamp of the users whose rights were taken away.';
COMMENT ON TRIGGER Trg_RightsStamp_Truncate ON dbo.Tbl_Main_DefineAccessUser IS
    'Raises every user rights stamp.';
COMMENT ON TRIGGER Trg_RightsStamp ON Main.Tbl_RightTwins IS
    'Raises every user rights stamp: a twin gives rights to every holder of its right.';

COMMENT ON FUNCTION Main.Trg_RightsStamp IS
    'Raises Main.Tbl_RightsStamp. Trigger function on dbo.Tbl_Main_DefineAccessUser and Main.Tbl_RightTwins; read by the program kept rights.';
