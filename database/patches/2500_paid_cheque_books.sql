-- Cheque books of the company's bank accounts and their leaves; the rights of the book, issue, due-date,
-- guarantee, return and voiding windows; and the rights the issued-cheque kinds save under.

CREATE TABLE IF NOT EXISTS Tbl_Exr_DefineCheque (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RNAccountBank integer NOT NULL,
    Series varchar(20) NOT NULL DEFAULT '',
    StartSerial bigint NOT NULL,
    EndSerial bigint NOT NULL,
    PageNum integer NOT NULL CHECK (PageNum BETWEEN 1 AND 255),
    DateCash varchar(10) NOT NULL,
    -- The name of the book's leaf layout in the program's template store (reports/), or empty.
    PathFile varchar(255) NOT NULL DEFAULT '',
    PRIMARY KEY (Company, RecNo),
    CHECK (StartSerial > 0 AND EndSerial = StartSerial + PageNum - 1)
);
CREATE INDEX IF NOT EXISTS Tbl_Exr_DefineCheque_Series ON Tbl_Exr_DefineCheque (Company, Series, StartSerial);

-- One leaf per serial of a book. Paid follows the cheque issue lines that use the leaf (the trigger
-- Trg_Exr_DetailDocument_Leaf), Invalidate only the voiding function.
CREATE TABLE IF NOT EXISTS Tbl_Exr_DetailCheque (
    Company integer NOT NULL,
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    Serial bigint NOT NULL,
    Paid smallint NOT NULL DEFAULT 0 CHECK (Paid IN (0, 1)),
    Invalidate smallint NOT NULL DEFAULT 0 CHECK (Invalidate IN (0, 1)),
    PRIMARY KEY (Company, DRecNo),
    UNIQUE (Company, RefRecNo, Serial),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Exr_DefineCheque (Company, RecNo) ON DELETE CASCADE
);

-- The print options of cheque leaves, per user and drawing bank account.
CREATE TABLE IF NOT EXISTS Tbl_Exr_PrintCheque (
    Company integer NOT NULL,
    UserId integer NOT NULL,
    RNAccountBank integer NOT NULL DEFAULT 0,
    CheckBoxNum varchar(14) NOT NULL DEFAULT '',
    FixValue varchar(100) NOT NULL DEFAULT '',
    PRIMARY KEY (Company, UserId, RNAccountBank)
);

SELECT Main.SP_AddRights('[[232, 231, "ايجاد", 5], [233, 231, "ويرايش", 4], [234, 231, "حذف", 4],
                           [236, 235, "ايجاد", 5], [237, 235, "ويرايش", 4], [238, 235, "حذف", 4],
                           [239, 235, "صدور سند", 4], [313, 235, "طراحی", 4],
                           [241, 240, "ايجاد", 5], [242, 240, "ويرايش", 4], [243, 240, "حذف", 4],
                           [244, 240, "صدور سند", 4],
                           [246, 245, "ايجاد", 5], [247, 245, "ويرايش", 4], [248, 245, "حذف", 4],
                           [249, 245, "صدور سند", 4],
                           [251, 250, "ايجاد", 5], [252, 250, "ويرايش", 4], [253, 250, "حذف", 4],
                           [254, 250, "صدور سند", 4]]');
INSERT INTO Exr.Tbl_DocumentKindRights (IndexDocument, NewRight, EditRight, DeleteRight)
VALUES (203, 236, 237, 238), (204, 241, 242, 243), (205, 246, 247, 248), (206, 251, 252, 253)
ON CONFLICT (IndexDocument) DO UPDATE
    SET NewRight = EXCLUDED.NewRight, EditRight = EXCLUDED.EditRight, DeleteRight = EXCLUDED.DeleteRight;

GRANT SELECT ON Tbl_Exr_DefineCheque, Tbl_Exr_DetailCheque TO tarvanel_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Exr_PrintCheque TO tarvanel_user;
SELECT Main.SP_ProtectTable(s, t, NULL, NULL, NULL, 'Company', true)
  FROM (VALUES ('dbo', 'Tbl_Exr_DefineCheque'), ('dbo', 'Tbl_Exr_DetailCheque')) AS v(s, t);
-- A user's own print options: no right, the company and the user limit the rows.
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Exr_PrintCheque', NULL, NULL, NULL, 'Company', true);
CREATE POLICY Own_Rows ON Tbl_Exr_PrintCheque AS RESTRICTIVE FOR ALL TO tarvanel_user
    USING (Exr.Fun_OwnStagedRow(Company, UserId)) WITH CHECK (Exr.Fun_OwnStagedRow(Company, UserId));
COMMENT ON TABLE Tbl_Exr_DefineCheque IS
    'Cheque books. Written only by Exr.SP_SaveChequeBook and Exr.SP_DeleteChequeBook, which check the rights.';
COMMENT ON TABLE Tbl_Exr_DetailCheque IS
    'Cheque leaves. Written by Exr.SP_SaveChequeBook, the issue lines'' trigger and Exr.SP_InvalidateLeaves.';
COMMENT ON TABLE Tbl_Exr_PrintCheque IS
    'Cheque print options each user writes for their own rows, by design without a right.';
