-- The lock-out holds on the server: a user whose name reached the limit of failed log-ins has a role that
-- may not log in until the lock ends. This is the record of the roles the lock-out took the log-in from,
-- so that only those get it back, and only while the user is active (a row whose user is gone is dropped
-- when locks are lifted). Only the lock-out's SECURITY DEFINER functions write it; no user role reads it.
CREATE TABLE Main.Tbl_LogInLocks (
    Company integer NOT NULL,
    UserID integer NOT NULL,
    NameKey text NOT NULL, -- the folded user name whose failures locked it
    LockedAt timestamptz NOT NULL DEFAULT clock_timestamp(),
    PRIMARY KEY (Company, UserID)
);
REVOKE ALL ON Main.Tbl_LogInLocks FROM PUBLIC;

-- The log-in reads a password kept in an old form only to the installation's connection and compares it
-- itself (Main.Fun_LegacyPassword), so it no longer asks whether one is kept.
DROP FUNCTION IF EXISTS Main.Fun_HasLegacyPassword(integer, text);
DELETE FROM Main.Tbl_SchemaObject WHERE FileName = 'objects/main/Main.Fun_HasLegacyPassword.sql';
