-- Standard periods and the standard and actual rates of standard items per period. Both are written only by
-- the costing functions, which hold their rules and rights; users' roles read the company's rows.
ALTER TABLE Tbl_Clr_StandardPeriod
    ADD COLUMN IF NOT EXISTS EndDate varchar(10),
    ADD COLUMN IF NOT EXISTS Parent integer NOT NULL DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_StandardPeriod_Key ON Tbl_Clr_StandardPeriod (Company, RecNo);

CREATE TABLE IF NOT EXISTS Tbl_Clr_StandardRate (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RNPeriod integer NOT NULL,
    RNObject integer NOT NULL,
    PriStandardRate numeric(19,3) NOT NULL DEFAULT 0,
    ForStandardRate numeric(19,3) NOT NULL DEFAULT 0,
    PriActualRate numeric(19,3) NOT NULL DEFAULT 0,
    ForActualRate numeric(19,3) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, RNPeriod, RNObject),
    -- A period's rates go with it, in the statement that deletes it.
    FOREIGN KEY (Company, RNPeriod) REFERENCES Tbl_Clr_StandardPeriod (Company, RecNo) ON DELETE CASCADE
);

-- The rows of one user's rate import, kept apart from every other user's and from the document windows'
-- working rows.
CREATE TABLE IF NOT EXISTS Tbl_Clr_RateImport (
    Company integer NOT NULL,
    UserID integer NOT NULL,
    RowNo integer NOT NULL,
    CodeObject varchar(50),
    PriStandardRate text,
    ForStandardRate text,
    PriActualRate text,
    ForActualRate text,
    PRIMARY KEY (Company, UserID, RowNo)
);

GRANT SELECT ON Tbl_Clr_StandardPeriod, Tbl_Clr_StandardRate TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_StandardPeriod', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_StandardRate', NULL, NULL, NULL, 'Company', true);

SELECT Main.SP_AddRights('[[1316, 1315, "جديد", 5], [1317, 1315, "ويرايش", 4], [1318, 1315, "حذف", 4],
    [1287, 1286, "ويرايش", 4]]');
