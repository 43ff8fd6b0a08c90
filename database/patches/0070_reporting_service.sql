-- The catalogue of report-server entries: a tree per company (Parent 0 at the top), listed per module by
-- SystemCode (0 for every module). Keys are counted per company, so the company is part of the key.
CREATE TABLE IF NOT EXISTS Tbl_Main_ReportingService (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    Subject varchar(200),
    Parent integer NOT NULL DEFAULT 0,
    Router varchar(200),
    URL varchar(2000),
    NoDelete smallint,
    FileLocation text,
    SystemCode integer NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Main_ReportingService_Parent ON Tbl_Main_ReportingService (Company, Parent);

GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Main_ReportingService TO tarvanel_user;
