-- A number per user that every change of that user's rights raises (Main.Trg_RightsStamp), so a running
-- program that keeps the rights it read at log-in knows, with one small read, when to read them again.
-- Users only read it; the server's checks never rely on it.
CREATE TABLE Main.Tbl_RightsStamp (
    Company integer NOT NULL,
    UserID integer NOT NULL,
    Stamp bigint NOT NULL,
    PRIMARY KEY (Company, UserID)
);

COMMENT ON TABLE Main.Tbl_RightsStamp IS
    'A number per user raised by every change of the user rights rows (Main.Trg_RightsStamp); read-only to users.';

GRANT SELECT ON Main.Tbl_RightsStamp TO tarvanel_user;
-- As the rights rows themselves: a user reads the stamps of its own company only.
CREATE POLICY Company_Read ON Main.Tbl_RightsStamp FOR SELECT TO tarvanel_user
    USING (Company = (SELECT Main.Fun_SessionCompany()));
ALTER TABLE Main.Tbl_RightsStamp ENABLE ROW LEVEL SECURITY;
