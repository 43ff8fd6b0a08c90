-- A user dropped from a company takes its shop marks (the cash boxes it worked at) and its shop defaults
-- with it, so that no later user of the same id inherits them.
CREATE OR REPLACE FUNCTION Sal.Trg_Store_UserDropped()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    DELETE FROM Sal.Tbl_Store_DefaultUserInfo d WHERE d.Company = OLD.Company AND d.UserId = OLD.UserID;
    DELETE FROM Sal.Tbl_Store_DefaultInfo m
     WHERE m.Company = OLD.Company AND m.IndexTypeProccess = 7 AND m.UserId = OLD.UserID;
    RETURN OLD;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Store_UserDropped() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Store_UserDropped
    AFTER DELETE ON dbo.Tbl_Main_DefineUser
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Store_UserDropped();

COMMENT ON FUNCTION Sal.Trg_Store_UserDropped IS
    'Deletes a dropped user''s shop cash box links and shop defaults. Trigger function of Trg_Store_UserDropped.';
COMMENT ON TRIGGER Trg_Store_UserDropped ON dbo.Tbl_Main_DefineUser IS
    'A dropped user''s shop cash box links and shop defaults go with it (Sal.Trg_Store_UserDropped).';
