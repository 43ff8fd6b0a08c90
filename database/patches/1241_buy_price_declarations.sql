-- Declarations of adjusted purchase prices: a numbered document per company and fiscal year with a start
-- date, rows of declared prices and a status (1 temporary, 2 confirmed, 3 void). Written only by the costing
-- functions, which hold the numbering, the rules and the rights; users' roles read the company's rows.
CREATE TABLE IF NOT EXISTS Tbl_Clr_HeadObjectBuyDeclaration (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RNFiscalYear integer NOT NULL,
    DocumentNo integer NOT NULL,
    DayNo integer NOT NULL,
    StartDate varchar(10) NOT NULL,
    IssuantId integer NOT NULL,
    SeconderId integer,
    IndexStatus smallint NOT NULL DEFAULT 1 CHECK (IndexStatus IN (1, 2, 3)),
    FullDes varchar(500),
    RNValuta integer,
    ChangeValuta numeric(19,4),
    PRIMARY KEY (Company, RecNo)
);
-- One number per company and fiscal year, whoever writes.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_HeadObjectBuyDeclaration_No
    ON Tbl_Clr_HeadObjectBuyDeclaration (Company, RNFiscalYear, DocumentNo);
CREATE INDEX IF NOT EXISTS Tbl_Clr_HeadObjectBuyDeclaration_Start
    ON Tbl_Clr_HeadObjectBuyDeclaration (Company, StartDate);

CREATE TABLE IF NOT EXISTS Tbl_Clr_DetailObjectBuyDeclaration (
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    Company integer NOT NULL,
    Row integer NOT NULL,
    KindOfService smallint NOT NULL DEFAULT 1,
    RefObject integer NOT NULL,
    RefScruple integer NOT NULL,
    RefBarCode integer,
    RefGroup integer,
    RefPersona integer,
    RefCompany integer,
    LowQty numeric(19,3),
    HighQty numeric(19,3),
    Rate numeric(19,3) NOT NULL CHECK (Rate > 0),
    IndexTypePrice smallint NOT NULL DEFAULT 1 CHECK (IndexTypePrice IN (1, 2)),
    PRIMARY KEY (Company, DRecNo),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Clr_HeadObjectBuyDeclaration (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailObjectBuyDeclaration_Head
    ON Tbl_Clr_DetailObjectBuyDeclaration (Company, RefRecNo, Row);
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailObjectBuyDeclaration_Object
    ON Tbl_Clr_DetailObjectBuyDeclaration (Company, RefObject);

GRANT SELECT ON Tbl_Clr_HeadObjectBuyDeclaration, Tbl_Clr_DetailObjectBuyDeclaration TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_HeadObjectBuyDeclaration', NULL, NULL, NULL, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Clr_DetailObjectBuyDeclaration', NULL, NULL, NULL, 'Company', true);

SELECT Main.SP_AddRights('[[3116, 3115, "ايجاد", 5], [3117, 3115, "ويرايش", 4], [3118, 3115, "حذف", 4],
    [3119, 3115, "تاييد", 4], [3120, 3115, "ابطال", 4], [3121, 3115, "کپي سند", 4]]');
