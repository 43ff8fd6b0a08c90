-- Users' roles are made and changed only by the superuser step's definers (database/superuser/roles),
-- which also made the groups and the log-in role: the installation's role has no CREATEROLE. The names
-- the installation keeps are the step's. The group function that made a missing group is gone with it.
DROP FUNCTION IF EXISTS Main.Fun_InstallationUsersRole();
DELETE FROM Main.Tbl_SchemaObject WHERE FileName = 'objects/main/Main.Fun_InstallationUsersRole.sql';
UPDATE Main.Tbl_Installation i SET UsersRole = g.UsersGroup, LogInRole = g.LogInRole FROM Roles.Tbl_Groups g
 WHERE (i.UsersRole, i.LogInRole) IS DISTINCT FROM (g.UsersGroup, g.LogInRole);

-- A password kept in an old form is compared on the server and never read out: the reader goes. The log-in
-- proves the typed password against a challenge the server gave (Main.Fun_LegacyChallenge), so neither it
-- nor a digest of it reaches a statement; pgcrypto gives the proof's HMAC. Each user and client address
-- (null for the server's socket) has one challenge at a time and a count of refused proofs, in this table
-- only those two functions write.
DROP FUNCTION IF EXISTS Main.Fun_LegacyPassword(integer, integer);
DELETE FROM Main.Tbl_SchemaObject WHERE FileName = 'objects/main/Main.Fun_LegacyPassword.sql';
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public;
CREATE TABLE Main.Tbl_LegacyPasswordTries (
    Company integer NOT NULL,
    UserID integer NOT NULL,
    ClientAddress inet,
    Challenge text,
    ChallengedAt timestamptz,
    Refused integer NOT NULL DEFAULT 0,
    LastAt timestamptz,
    UNIQUE NULLS NOT DISTINCT (Company, UserID, ClientAddress)
);
REVOKE ALL ON Main.Tbl_LegacyPasswordTries FROM PUBLIC;
