-- Where the installer stands: 'installing' from the start of a run that changes the schema until it ends
-- without a failure, then 'complete', with the schema level that run brings the database to and the
-- program that ran it. The log-in refuses a database that is not complete at the program's own level.
CREATE TABLE Main.Tbl_SchemaState (
    Id smallint PRIMARY KEY DEFAULT 1 CHECK (Id = 1),
    State varchar(20) NOT NULL CHECK (State IN ('installing', 'complete')),
    SchemaLevel varchar(40) NOT NULL,
    Installer varchar(200) NOT NULL,
    ChangedAt timestamp(3) NOT NULL DEFAULT localtimestamp
);
GRANT SELECT ON Main.Tbl_SchemaState TO tarvanel_user;
-- The run that makes the table is installing; it records its level as soon as this patch is in.
INSERT INTO Main.Tbl_SchemaState (State, SchemaLevel, Installer)
VALUES ('installing', '', coalesce(nullif(current_setting('application_name'), ''), 'tarvanel-dbsetup'));
