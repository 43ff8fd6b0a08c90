-- The running costs of assets: a plaque cost document names an asset and the lines of goods-consumption,
-- purchase-invoice and contractor-cost documents whose cost belongs to it. A line belongs to one document
-- at most, whoever writes (the picker alone cannot hold that).
CREATE TABLE Tbl_Ass_HeadCostPlaque (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    FiscalYear varchar(10) NOT NULL,
    DocumentNo integer NOT NULL,
    DocumentDate varchar(10) NOT NULL,
    FullDes varchar(300),
    RNAsset integer NOT NULL,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_Ass_HeadCostPlaque_Asset FOREIGN KEY (Company, RNAsset)
        REFERENCES Tbl_Ass_DetailAsset (Company, DRecNo)
);
CREATE UNIQUE INDEX Tbl_Ass_HeadCostPlaque_Number ON Tbl_Ass_HeadCostPlaque (Company, FiscalYear, DocumentNo);
CREATE INDEX Tbl_Ass_HeadCostPlaque_Asset ON Tbl_Ass_HeadCostPlaque (Company, RNAsset);

-- KindOfService 1 materials, 2 services; the source row is a warehouse row (RefRecNoClr for materials,
-- RefRecNoSer for a purchase invoice's service) or a contractor-cost row (RefRecNoSer); Source tells which
-- table, as their keys are counted apart.
CREATE TABLE Tbl_Ass_DetailCostPlaque (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    KindOfService smallint NOT NULL CHECK (KindOfService IN (1, 2)),
    Source varchar(3) NOT NULL CHECK (Source IN ('Clr', 'Buy')),
    RefRecNoClr integer,
    RefRecNoSer integer,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_Ass_DetailCostPlaque_Head FOREIGN KEY (Company, RefRecNo)
        REFERENCES Tbl_Ass_HeadCostPlaque (Company, RecNo) ON DELETE CASCADE,
    CONSTRAINT Tbl_Ass_DetailCostPlaque_Ref CHECK (
        (KindOfService = 1 AND Source = 'Clr' AND RefRecNoClr IS NOT NULL AND RefRecNoSer IS NULL)
        OR (KindOfService = 2 AND RefRecNoClr IS NULL AND RefRecNoSer IS NOT NULL))
);
CREATE UNIQUE INDEX Tbl_Ass_DetailCostPlaque_Line
    ON Tbl_Ass_DetailCostPlaque (Company, Source, (coalesce(RefRecNoClr, RefRecNoSer)));
CREATE INDEX Tbl_Ass_DetailCostPlaque_Head ON Tbl_Ass_DetailCostPlaque (Company, RefRecNo);
CREATE INDEX IF NOT EXISTS Tbl_Clr_CardexObject_Row ON Tbl_Clr_CardexObject (Company, RefDRecNo);

-- The document's actions are rows of the shipped catalogue (the catalogue refill makes them again where an
-- older database kept the cost entry elsewhere); a database made before them gets them here, granted to
-- each company's first administrator.
INSERT INTO Main.Tbl_SystemActionForms (RecNo, acParent, acName, acType)
VALUES (3652, 3651, 'اضافه', 5), (3653, 3651, 'ويرايش', 4), (3654, 3651, 'حذف', 4)
ON CONFLICT (RecNo) DO NOTHING;
INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)
SELECT u.Company, u.UserID, r.RecNo
  FROM Tbl_Main_DefineUser u CROSS JOIN (VALUES (3652), (3653), (3654)) r(RecNo)
 WHERE u.UserName = 'ادمين تاروانل'
ON CONFLICT DO NOTHING;

-- Written by dbo.SP_Ass_SaveCostPlaque and dbo.SP_Ass_DeleteCostPlaque, a document with its lines.
GRANT SELECT ON Tbl_Ass_HeadCostPlaque, Tbl_Ass_DetailCostPlaque TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Ass_HeadCostPlaque, Tbl_Ass_DetailCostPlaque FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_HeadCostPlaque', 3652, 3653, 3654, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_DetailCostPlaque', NULL, NULL, NULL, 'Company', true);

COMMENT ON TABLE Tbl_Ass_HeadCostPlaque IS
    'Plaque cost documents: an asset and the cost lines assigned to it. Written by dbo.SP_Ass_SaveCostPlaque (rights 3652, 3653) and dbo.SP_Ass_DeleteCostPlaque (3654).';
COMMENT ON TABLE Tbl_Ass_DetailCostPlaque IS
    'The cost lines of a plaque cost document, each source line in one document at most. Written with its header by dbo.SP_Ass_SaveCostPlaque.';
