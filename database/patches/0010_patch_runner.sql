-- The database's patch level, the record of installed server objects, and the catalogue columns and tables
-- that the upgrade sets read and write.

-- One row per level reached; the current level is the RefRecNo of the row with the highest RecNo.
CREATE TABLE Main.Tbl_RunPatch (
    RecNo integer PRIMARY KEY,
    PatchNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    Des varchar(50),
    UpdateDate varchar(10)
);

-- Server object files installed, with the digest of the text installed, so that only a changed file runs again.
CREATE TABLE Main.Tbl_SchemaObject (
    FileName varchar(200) PRIMARY KEY,
    TextMd5 char(32) NOT NULL,
    InstalledAt timestamp(3) NOT NULL DEFAULT localtimestamp
);

-- Rights catalogue: kind of action (5 add, 4 edit or delete, 3 another action of a form), the form code
-- the node belongs to, and 1 for a node that is a form.
ALTER TABLE Main.Tbl_SystemActionForms
    ADD COLUMN IF NOT EXISTS acType smallint,
    ADD COLUMN IF NOT EXISTS acFormID varchar(50),
    ADD COLUMN IF NOT EXISTS acObjectType smallint;

-- Form catalogue: the Persian caption and the parent entry (0 at the top).
ALTER TABLE Tbl_Main_FormSystems
    ADD COLUMN IF NOT EXISTS Caption varchar(200),
    ADD COLUMN IF NOT EXISTS Parent integer;

-- The word the sales module uses for a seller; the rights catalogue names one of its rows after it.
ALTER TABLE Main.Tbl_SystemManager ADD COLUMN IF NOT EXISTS SalTitleSeller varchar(30);

-- The systems that own numbered documents, with the range of their document kinds; each is a module root
-- of the rights catalogue.
CREATE TABLE IF NOT EXISTS Tbl_Main_TableSystems (
    CodeSystem integer PRIMARY KEY,
    NameSystem varchar(50),
    StartIndex integer,
    EndIndex integer
);

-- The document kinds of each company.
CREATE TABLE IF NOT EXISTS Tbl_Main_TableDocument (
    Company integer NOT NULL,
    IndexDocument integer NOT NULL,
    NameDocument varchar(100),
    PRIMARY KEY (Company, IndexDocument)
);

GRANT SELECT ON Main.Tbl_RunPatch, Tbl_Main_TableSystems, Tbl_Main_TableDocument TO tarvanel_user;
