-- Item formulas (composition and decomposition), the automatic documents' settings and links, the
-- components of master products. Users' roles read these tables (their company's rows) and write them only
-- through the functions that hold the rules: a formula's cycles and its lock while an automatic document
-- names it, one setting per pair of kinds, one automatic document per base document.

CREATE TABLE IF NOT EXISTS Tbl_Clr_HeadFormulaObject (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RNObject integer NOT NULL,
    NameFormula varchar(200) NOT NULL CHECK (btrim(NameFormula) <> ''),
    RNScruple integer NOT NULL DEFAULT 0,
    Value numeric(19,6) NOT NULL CHECK (Value <> 0),
    StartDate varchar(10) NOT NULL,
    EndDate varchar(10) NOT NULL DEFAULT '    /  /  ',
    Active smallint NOT NULL DEFAULT 1 CHECK (Active IN (0, 1)),
    IsBase smallint NOT NULL DEFAULT 1 CHECK (IsBase IN (0, 1)),
    Priority integer NOT NULL,
    IndexType smallint NOT NULL CHECK (IndexType IN (1, 2)),
    PRIMARY KEY (Company, RecNo),
    FOREIGN KEY (Company, RNObject) REFERENCES Tbl_Clr_DefineObject (Company, RecNo)
);
-- One main formula per item and type.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_HeadFormulaObject_Main
    ON Tbl_Clr_HeadFormulaObject (Company, RNObject, IndexType) WHERE IsBase = 1;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_HeadFormulaObject_Priority ON Tbl_Clr_HeadFormulaObject (Company, Priority);

CREATE TABLE IF NOT EXISTS Tbl_Clr_DetailFormulaObject (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    RNObject integer NOT NULL,
    RNScruple integer NOT NULL,
    Cent numeric(19,6) NOT NULL DEFAULT 0,
    Value numeric(19,6) NOT NULL CHECK (Value <> 0),
    IsBase smallint NOT NULL DEFAULT 0 CHECK (IsBase IN (0, 1)),
    Row integer NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Clr_HeadFormulaObject (Company, RecNo) ON DELETE CASCADE,
    FOREIGN KEY (Company, RNObject) REFERENCES Tbl_Clr_DefineObject (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailFormulaObject_Formula ON Tbl_Clr_DetailFormulaObject (Company, RefRecNo);
CREATE INDEX IF NOT EXISTS Tbl_Clr_DetailFormulaObject_Object ON Tbl_Clr_DetailFormulaObject (Company, RNObject);
-- One main component per formula.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_DetailFormulaObject_Main
    ON Tbl_Clr_DetailFormulaObject (Company, RefRecNo) WHERE IsBase = 1;

CREATE TABLE IF NOT EXISTS Tbl_Clr_DefineAutoDoc (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefAuto integer NOT NULL CHECK (RefAuto BETWEEN 1001 AND 1160),
    RefBase integer NOT NULL CHECK (RefBase BETWEEN 1001 AND 1160),
    IndexFormula smallint NOT NULL DEFAULT 1 CHECK (IndexFormula IN (1, 2)),
    IndexItems smallint NOT NULL DEFAULT 1 CHECK (IndexItems IN (1, 2)),
    IndexCellar smallint NOT NULL DEFAULT 1 CHECK (IndexCellar IN (1, 2)),
    IndexFormal smallint NOT NULL DEFAULT 1 CHECK (IndexFormal IN (1, 2)),
    IndexCostCenter smallint NOT NULL DEFAULT 1 CHECK (IndexCostCenter IN (1, 2)),
    IndexProject smallint NOT NULL DEFAULT 1 CHECK (IndexProject IN (1, 2)),
    IndexDate smallint NOT NULL DEFAULT 1 CHECK (IndexDate IN (1, 2)),
    Num integer NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, RefAuto, RefBase),
    CHECK (RefAuto <> RefBase),
    CHECK (IndexDate = 1 OR Num = 0)
);

-- The links of automatic documents to their base documents (also made by the weighing tickets' patch, which
-- reads them, on databases that had it first).
CREATE TABLE IF NOT EXISTS Clr.Tbl_HeadAutoDocument (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefBase integer,
    RefAuto integer,
    RefCellar integer,
    RefFormal integer,
    RefCostCenter integer,
    RefProject integer,
    IndexItems integer,
    DocumentDate varchar(10),
    PRIMARY KEY (Company, RecNo)
);
-- A base document gives one automatic document.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_HeadAutoDocument_OneBase ON Clr.Tbl_HeadAutoDocument (Company, RefBase);
CREATE INDEX IF NOT EXISTS Tbl_HeadAutoDocument_Auto ON Clr.Tbl_HeadAutoDocument (Company, RefAuto);

CREATE TABLE IF NOT EXISTS Clr.Tbl_DetailAutoDocument (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    Row integer,
    RNObject integer,
    RNScruple integer,
    Qty numeric(19,4),
    RefFormula integer,
    RefBaseDRecNo integer,
    RefAutoDRecNo integer,
    PRIMARY KEY (Company, RecNo),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Clr.Tbl_HeadAutoDocument (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_DetailAutoDocument_Head ON Clr.Tbl_DetailAutoDocument (Company, RefRecNo);
CREATE INDEX IF NOT EXISTS Tbl_DetailAutoDocument_Formula ON Clr.Tbl_DetailAutoDocument (Company, RefFormula);

-- Components of master products: an item is a component of one master product at most.
CREATE TABLE IF NOT EXISTS Tbl_Clr_DefineMasterSemi (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RNGroups integer NOT NULL,
    RNObject integer NOT NULL,
    Ratio numeric(19,6) NOT NULL DEFAULT 0 CHECK (Ratio >= 0),
    Overheadtime numeric(19,6) NOT NULL DEFAULT 0,
    Timewage numeric(19,6) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, RNObject),
    CHECK (RNObject <> RNGroups),
    FOREIGN KEY (Company, RNGroups) REFERENCES Tbl_Clr_DefineObject (Company, RecNo),
    FOREIGN KEY (Company, RNObject) REFERENCES Tbl_Clr_DefineObject (Company, RecNo)
);

GRANT SELECT ON Tbl_Clr_HeadFormulaObject, Tbl_Clr_DetailFormulaObject, Tbl_Clr_DefineAutoDoc,
    Clr.Tbl_HeadAutoDocument, Clr.Tbl_DetailAutoDocument, Tbl_Clr_DefineMasterSemi TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Clr_HeadFormulaObject, Tbl_Clr_DetailFormulaObject,
    Tbl_Clr_DefineAutoDoc, Clr.Tbl_HeadAutoDocument, Clr.Tbl_DetailAutoDocument, Tbl_Clr_DefineMasterSemi FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable(s, t, NULL, NULL, NULL, 'Company', true)
  FROM (VALUES ('dbo', 'Tbl_Clr_HeadFormulaObject'), ('dbo', 'Tbl_Clr_DetailFormulaObject'),
               ('dbo', 'Tbl_Clr_DefineAutoDoc'), ('Clr', 'Tbl_HeadAutoDocument'), ('Clr', 'Tbl_DetailAutoDocument'),
               ('dbo', 'Tbl_Clr_DefineMasterSemi')) AS r(s, t);

COMMENT ON TABLE Tbl_Clr_HeadFormulaObject IS
    'Item formulas; read-only to users'' roles. Written only by Clr.SP_SaveFormula and Clr.SP_DeleteFormula.';
COMMENT ON TABLE Tbl_Clr_DetailFormulaObject IS
    'Components of item formulas; read-only to users'' roles. Written only by Clr.SP_SaveFormula and Clr.SP_DeleteFormula.';
COMMENT ON TABLE Tbl_Clr_DefineAutoDoc IS
    'Automatic document settings; read-only to users'' roles. Written only by Clr.SP_SaveDefineAutoDoc and Clr.SP_DeleteDefineAutoDoc.';
COMMENT ON TABLE Clr.Tbl_HeadAutoDocument IS
    'The bases of automatic warehouse documents; read-only to users'' roles. Written only by Clr.SP_SaveAutoDocument and, when the automatic document goes, Clr.Trg_Clr_AutoDocumentGone; read by Clr.Fun_WeightLocked.';
COMMENT ON TABLE Clr.Tbl_DetailAutoDocument IS
    'The rows of automatic documents with their base rows and formulas; read-only to users'' roles. Written only by Clr.SP_SaveAutoDocument.';
COMMENT ON TABLE Tbl_Clr_DefineMasterSemi IS
    'Components of master products; read-only to users'' roles. Written only by dbo.SP_Clr_SaveDefineMasterSemi.';

-- The formulas' and settings' rights, and those of the master products' components (the window had none).
SELECT Main.SP_AddRights('[[1051, 1049, "ايجاد", 5], [1052, 1049, "ويرايش و حذف", 4],
    [1321, 1320, "ايجاد", 5], [1322, 1320, "ويرايش", 4], [1323, 1320, "حذف", 4],
    [13591, 1359, "ثبت اجزاي محصولات سرگروه", 4]]');
