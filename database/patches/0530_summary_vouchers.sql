-- Summary vouchers: each covers a run of a fiscal year's voucher numbers; their lines are computed on demand.
CREATE TABLE IF NOT EXISTS Tbl_Acc_DocumentTotal (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    FiscalYear varchar(10) NOT NULL,
    DocumentNo integer NOT NULL,
    DocumentDate varchar(10) NOT NULL,
    StartDate varchar(10),
    EndDate varchar(10),
    StartNo integer NOT NULL,
    EndNo integer NOT NULL,
    CountDocument integer NOT NULL,
    SystemDocument integer NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, FiscalYear, DocumentNo),
    CHECK (StartNo <= EndNo AND CountDocument = EndNo - StartNo + 1)
);
GRANT SELECT ON Tbl_Acc_DocumentTotal TO tarvanel_user;
