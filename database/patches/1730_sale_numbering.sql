-- Numbering of sale forms: a form's number range, which documents share one sequence and the character part
-- of the number, per starting fiscal year; the series each sale document is numbered in, kept unique; and
-- the rights of the numbering window and of re-sorting. Users' roles write the numbering rows with the
-- rights of new (3082), edit (3083) and delete (3084); the rules the rows keep once documents use them are
-- held by Sal.Trg_Sal_DocumentNo_Rules for every writer. Documents are numbered and re-sorted only by the
-- sales module's own functions.
SELECT Main.SP_AddRights('[[3082, 3081, "اضافه", 5], [3083, 3081, "ويرايش", 4], [3084, 3081, "حذف", 4],
                           [3086, 3081, "کپی شماره گذاری", 4]]'::jsonb);

-- Switches are 0/1. Title: the kind of each character part (0 none .. 7 process code); Separator: what
-- follows it (0 none, 1 "-", 2 "/", 3 "_", 4 "."); Len: the characters taken of a title (kinds 3 and 6).
ALTER TABLE Sal.Tbl_DocumentNo
    ADD COLUMN IF NOT EXISTS MinNo integer,
    ADD COLUMN IF NOT EXISTS MaxNo integer,
    ADD COLUMN IF NOT EXISTS Automatic smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Date smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS LastDate smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DateProcess smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS SaleCenter smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS SaleMethod smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Process smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS FiscalYear smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS KindSale smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Title1 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Title2 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Title3 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Title4 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Title5 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Title6 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Title7 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Separator1 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Separator2 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Separator3 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Separator4 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Separator5 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Separator6 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Separator7 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Len1 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Len2 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Len3 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Len4 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Len5 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Len6 smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Len7 smallint NOT NULL DEFAULT 0;
-- The trigger names what is wrong; these hold the same for a writer that gets past it.
ALTER TABLE Sal.Tbl_DocumentNo
    ADD CONSTRAINT CK_Sal_DocumentNo_Range CHECK (MinNo > 0 AND MaxNo >= MinNo) NOT VALID,
    ADD CONSTRAINT CK_Sal_DocumentNo_Switches CHECK (
        Automatic IN (0, 1) AND Date IN (0, 1) AND LastDate IN (0, 1) AND DateProcess IN (0, 1)
        AND SaleCenter IN (0, 1) AND SaleMethod IN (0, 1) AND Process IN (0, 1) AND FiscalYear IN (0, 1)
        AND KindSale IN (0, 1) AND (Automatic = 0 OR Date = 1)) NOT VALID,
    ADD CONSTRAINT CK_Sal_DocumentNo_Parts CHECK (
        Title1 BETWEEN 0 AND 7 AND Title2 BETWEEN 0 AND 7 AND Title3 BETWEEN 0 AND 7 AND Title4 BETWEEN 0 AND 7
        AND Title5 BETWEEN 0 AND 7 AND Title6 BETWEEN 0 AND 7 AND Title7 BETWEEN 0 AND 7
        AND Separator1 BETWEEN 0 AND 4 AND Separator2 BETWEEN 0 AND 4 AND Separator3 BETWEEN 0 AND 4
        AND Separator4 BETWEEN 0 AND 4 AND Separator5 BETWEEN 0 AND 4 AND Separator6 BETWEEN 0 AND 4
        AND Separator7 BETWEEN 0 AND 4
        AND Len1 BETWEEN 0 AND 99 AND Len2 BETWEEN 0 AND 99 AND Len3 BETWEEN 0 AND 99 AND Len4 BETWEEN 0 AND 99
        AND Len5 BETWEEN 0 AND 99 AND Len6 BETWEEN 0 AND 99 AND Len7 BETWEEN 0 AND 99) NOT VALID,
    ADD CONSTRAINT FK_Sal_DocumentNo_Form FOREIGN KEY (Company, RefForm)
        REFERENCES Sal.Tbl_DefineForm (Company, RecNo) NOT VALID;
-- One row per form and starting year.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DocumentNo_Year ON Sal.Tbl_DocumentNo (Company, RefForm, StartFiscalYear);

-- The series each sale document is numbered in (Sal.Fun_NumberSeries, set by
-- Sal.Trg_Sal_HeadDocument_NumberSeries for every writer): no two documents of one series share a number.
ALTER TABLE Sal.Tbl_HeadDocument ADD COLUMN IF NOT EXISTS NumberSeries varchar(100);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_HeadDocument_Number ON Sal.Tbl_HeadDocument (Company, NumberSeries, DocumentNo);

-- The character part of a number shows a sale centre's code.
ALTER TABLE Sal.Tbl_DefineSaleCenter ADD COLUMN IF NOT EXISTS SaleCenterCode varchar(30);

GRANT SELECT, INSERT, UPDATE, DELETE ON Sal.Tbl_DocumentNo TO tarvanel_user;
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DocumentNo', 3082, 3083, 3084, 'Company', true);

COMMENT ON TABLE Sal.Tbl_DocumentNo IS
    'Numbering of sale forms, one row per form and starting fiscal year; written by the numbering window with rights 3082, 3083 and 3084 (Main.Tbl_TableRights), copied by Sal.SP_CopyDocumentNo; a row whose period holds documents keeps its numbering (Sal.Trg_Sal_DocumentNo_Rules).';
COMMENT ON COLUMN Sal.Tbl_HeadDocument.NumberSeries IS
    'The numbering series of the document (Sal.Fun_NumberSeries), kept by Sal.Trg_Sal_HeadDocument_NumberSeries; unique with DocumentNo.';
