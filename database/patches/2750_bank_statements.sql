-- Bank statements (IndexState 2), the opening items of the books (0) and the opening statement of the bank
-- (1) of a bank account, and the reconciliations that pair book items with statement lines. User roles read
-- their company's rows and write them only through the server functions, which check the rights.

ALTER TABLE Tbl_Exr_HeadInvoice
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS DocumentNo integer,
    ADD COLUMN IF NOT EXISTS DocumentDate varchar(10),
    ADD COLUMN IF NOT EXISTS RNFiscalYear integer,
    ADD COLUMN IF NOT EXISTS RNAccountBank integer,
    ADD COLUMN IF NOT EXISTS IssuantID integer,
    ADD COLUMN IF NOT EXISTS Debtor numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Creditor numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Debris numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IndexState smallint NOT NULL DEFAULT 2,
    ADD COLUMN IF NOT EXISTS FullDes varchar(200),
    ADD COLUMN IF NOT EXISTS CodeAccount varchar(30),
    -- Stamped by every save, so that a save of what another user has changed since it was read is refused.
    ADD COLUMN IF NOT EXISTS ModifyDate timestamp(3);
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_exr_headinvoice_pkey') THEN
        ALTER TABLE Tbl_Exr_HeadInvoice ALTER COLUMN RecNo SET NOT NULL;
        ALTER TABLE Tbl_Exr_HeadInvoice ADD CONSTRAINT Tbl_Exr_HeadInvoice_pkey PRIMARY KEY (Company, RecNo);
        ALTER TABLE Tbl_Exr_HeadInvoice ADD CONSTRAINT Tbl_Exr_HeadInvoice_State CHECK (IndexState IN (0, 1, 2));
    END IF;
END $$;
-- One opening record of each kind per bank account; statement numbers unique in the fiscal year.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Exr_HeadInvoice_Opening
    ON Tbl_Exr_HeadInvoice (Company, RNAccountBank, IndexState) WHERE IndexState IN (0, 1);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Exr_HeadInvoice_Number
    ON Tbl_Exr_HeadInvoice (Company, FiscalYear, DocumentNo) WHERE IndexState = 2;
CREATE INDEX IF NOT EXISTS Tbl_Exr_HeadInvoice_Account ON Tbl_Exr_HeadInvoice (Company, RNAccountBank, DocumentDate);

-- A line is a withdrawal (Debtor) or a deposit (Creditor), never both; its lines go with the header.
CREATE TABLE IF NOT EXISTS Tbl_Exr_DetailInvoice (
    Company integer NOT NULL,
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    Row integer NOT NULL,
    DocumentNo varchar(30) NOT NULL,
    DocumentDate varchar(10) NOT NULL,
    Debtor numeric(19,4) NOT NULL DEFAULT 0,
    Creditor numeric(19,4) NOT NULL DEFAULT 0,
    Des varchar(1000),
    IndexKind smallint,
    PRIMARY KEY (Company, DRecNo),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Exr_HeadInvoice (Company, RecNo) ON DELETE CASCADE,
    UNIQUE (Company, RefRecNo, Row),
    CHECK (Debtor >= 0 AND Creditor >= 0 AND (Debtor > 0) <> (Creditor > 0)),
    CHECK (IndexKind IS NULL OR IndexKind BETWEEN 1 AND 4)
);
CREATE INDEX IF NOT EXISTS Tbl_Exr_DetailInvoice_Line
    ON Tbl_Exr_DetailInvoice (Company, DocumentNo, DocumentDate);

ALTER TABLE Tbl_Exr_HeadVariance
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS DocumentNo integer,
    ADD COLUMN IF NOT EXISTS DocumentDate varchar(10),
    ADD COLUMN IF NOT EXISTS RNFiscalYear integer,
    ADD COLUMN IF NOT EXISTS RNAccountBank integer,
    ADD COLUMN IF NOT EXISTS RNInvoice integer,
    ADD COLUMN IF NOT EXISTS IssuantID integer;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_exr_headvariance_pkey') THEN
        ALTER TABLE Tbl_Exr_HeadVariance ALTER COLUMN RecNo SET NOT NULL;
        ALTER TABLE Tbl_Exr_HeadVariance ADD CONSTRAINT Tbl_Exr_HeadVariance_pkey PRIMARY KEY (Company, RecNo);
        ALTER TABLE Tbl_Exr_HeadVariance ADD CONSTRAINT Tbl_Exr_HeadVariance_Invoice
            FOREIGN KEY (Company, RNInvoice) REFERENCES Tbl_Exr_HeadInvoice (Company, RecNo);
    END IF;
END $$;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Exr_HeadVariance_Number ON Tbl_Exr_HeadVariance (Company, FiscalYear, DocumentNo);
-- A statement serves one reconciliation.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Exr_HeadVariance_Statement ON Tbl_Exr_HeadVariance (Company, RNInvoice);

-- The items of a reconciliation: IndexState 0 a statement line (RNInvoice, RwInvoice = its header, row),
-- 1 a book item (the view's RecNo, Row, IndexDocument). An item is paired (Relation <> 0) by one
-- reconciliation at most, whoever saves; its rows go with the header.
CREATE TABLE IF NOT EXISTS Tbl_Exr_DetailVariance (
    Company integer NOT NULL,
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    Relation integer NOT NULL DEFAULT 0,
    IndexState smallint NOT NULL CHECK (IndexState IN (0, 1)),
    RNInvoice integer NOT NULL,
    RwInvoice integer NOT NULL,
    IndexDocument integer NOT NULL,
    Row integer NOT NULL,
    PRIMARY KEY (Company, DRecNo),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Exr_HeadVariance (Company, RecNo) ON DELETE CASCADE,
    UNIQUE (Company, RefRecNo, IndexState, RNInvoice, RwInvoice, IndexDocument)
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Exr_DetailVariance_Paired
    ON Tbl_Exr_DetailVariance (Company, IndexState, RNInvoice, RwInvoice, IndexDocument) WHERE Relation <> 0;
CREATE INDEX IF NOT EXISTS Tbl_Exr_DetailVariance_Item
    ON Tbl_Exr_DetailVariance (Company, IndexState, RNInvoice, RwInvoice);

-- The reconciliation a user is working on: what it is for, and its items of both sides (AdvertRow 0 bank,
-- 1 book) with their pairings. Each user's own rows, written only by the reconciliation functions, so an
-- item here is always one the server listed; kept apart from the article editor's scratch rows.
CREATE TABLE IF NOT EXISTS Exr.Tbl_VarianceWork (
    Company integer NOT NULL,
    UserID integer NOT NULL,
    RecNo integer NOT NULL DEFAULT 0,
    RNAccountBank integer,
    RNInvoice integer,
    DocumentDate varchar(10),
    PRIMARY KEY (Company, UserID)
);
CREATE TABLE IF NOT EXISTS Exr.Tbl_VarianceWorkItem (
    Company integer NOT NULL,
    UserID integer NOT NULL,
    AutoNumber integer GENERATED ALWAYS AS IDENTITY,
    AdvertRow smallint NOT NULL CHECK (AdvertRow IN (0, 1)),
    DRecNo integer NOT NULL DEFAULT 0,
    Relation integer NOT NULL DEFAULT 0,
    Serial varchar(50),
    CodeMoein varchar(30),
    Date varchar(10),
    RDebtor numeric(19,4) NOT NULL DEFAULT 0,
    RCreditor numeric(19,4) NOT NULL DEFAULT 0,
    Des varchar(1000),
    RNInvoice integer NOT NULL,
    RwInvoice integer NOT NULL,
    IndexDocument integer NOT NULL,
    PRIMARY KEY (AutoNumber),
    FOREIGN KEY (Company, UserID) REFERENCES Exr.Tbl_VarianceWork (Company, UserID) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS Tbl_VarianceWorkItem_User ON Exr.Tbl_VarianceWorkItem (Company, UserID, AdvertRow, Relation);

-- Rights: the opening items of the books, the opening statement of the bank, statements, reconciliations.
SELECT Main.SP_AddRights('[[334, 333, "ايجاد", 5], [335, 333, "ويرايش", 4], [336, 333, "حذف", 4],
                           [338, 337, "ايجاد", 5], [339, 337, "ويرايش", 4], [340, 337, "حذف", 4],
                           [342, 341, "ايجاد", 5], [343, 341, "ويرايش", 4], [344, 341, "حذف", 4],
                           [346, 345, "ايجاد", 5], [347, 345, "ويرايش", 4], [348, 345, "حذف", 4]]');

GRANT USAGE ON SCHEMA Exr TO tarvanel_user;
GRANT SELECT ON Tbl_Exr_HeadInvoice, Tbl_Exr_DetailInvoice, Tbl_Exr_HeadVariance, Tbl_Exr_DetailVariance,
    Exr.Tbl_VarianceWork, Exr.Tbl_VarianceWorkItem TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Exr_HeadInvoice, Tbl_Exr_DetailInvoice, Tbl_Exr_HeadVariance,
    Tbl_Exr_DetailVariance, Exr.Tbl_VarianceWork, Exr.Tbl_VarianceWorkItem FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable(s, t, NULL, NULL, NULL, 'Company', true)
  FROM (VALUES ('dbo', 'Tbl_Exr_HeadInvoice'), ('dbo', 'Tbl_Exr_DetailInvoice'), ('dbo', 'Tbl_Exr_HeadVariance'),
               ('dbo', 'Tbl_Exr_DetailVariance'), ('Exr', 'Tbl_VarianceWork'),
               ('Exr', 'Tbl_VarianceWorkItem')) AS v(s, t);
CREATE POLICY Own_Rows ON Exr.Tbl_VarianceWork AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (Exr.Fun_OwnStagedRow(Company, UserID)) WITH CHECK (Exr.Fun_OwnStagedRow(Company, UserID));
CREATE POLICY Own_Rows ON Exr.Tbl_VarianceWorkItem AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (Exr.Fun_OwnStagedRow(Company, UserID)) WITH CHECK (Exr.Fun_OwnStagedRow(Company, UserID));

COMMENT ON TABLE Tbl_Exr_HeadInvoice IS
    'Bank statements and opening records of bank accounts. Written only by Exr.SP_SaveInvoice and Exr.SP_DeleteInvoice.';
COMMENT ON TABLE Tbl_Exr_DetailInvoice IS
    'Lines of bank statements and opening records. Written only by Exr.SP_SaveInvoice and Exr.SP_DeleteInvoice.';
COMMENT ON TABLE Tbl_Exr_HeadVariance IS
    'Bank reconciliations. Written only by Exr.SP_SaveBankVariance and Exr.SP_DeleteBankVariance.';
COMMENT ON TABLE Tbl_Exr_DetailVariance IS
    'Items and pairings of bank reconciliations. Written only by Exr.SP_SaveBankVariance and Exr.SP_DeleteBankVariance.';
COMMENT ON TABLE Exr.Tbl_VarianceWork IS
    'The reconciliation each user works on. Written only by the Exr.SP_BankVariance* functions.';
COMMENT ON TABLE Exr.Tbl_VarianceWorkItem IS
    'Items of the reconciliation each user works on. Written only by the Exr.SP_BankVariance* functions.';
