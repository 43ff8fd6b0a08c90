-- The company's note books and their leaves; the rights of the book and note issue windows and the rights
-- the note issue saves under.

CREATE TABLE IF NOT EXISTS Tbl_Exr_DefineDraft (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    Series varchar(20) NOT NULL DEFAULT '',
    StartSerial bigint NOT NULL,
    EndSerial bigint NOT NULL,
    PageNum integer NOT NULL CHECK (PageNum BETWEEN 1 AND 255),
    DateCash varchar(10) NOT NULL,
    -- The highest amount a note of the book may carry.
    Amount numeric(20, 2) NOT NULL CHECK (Amount > 0),
    PRIMARY KEY (Company, RecNo),
    CHECK (StartSerial > 0 AND EndSerial = StartSerial + PageNum - 1)
);
CREATE INDEX IF NOT EXISTS Tbl_Exr_DefineDraft_Series ON Tbl_Exr_DefineDraft (Company, Series, StartSerial);

-- One leaf per serial of a book. Paid follows the note issue lines that use the leaf (the trigger
-- Trg_Exr_DetailDocument_Draft* triggers), Invalidate only the voiding.
CREATE TABLE IF NOT EXISTS Tbl_Exr_DetailDraft (
    Company integer NOT NULL,
    DRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    Serial bigint NOT NULL,
    Paid smallint NOT NULL DEFAULT 0 CHECK (Paid IN (0, 1)),
    Invalidate smallint NOT NULL DEFAULT 0 CHECK (Invalidate IN (0, 1)),
    PRIMARY KEY (Company, DRecNo),
    UNIQUE (Company, RefRecNo, Serial),
    FOREIGN KEY (Company, RefRecNo) REFERENCES Tbl_Exr_DefineDraft (Company, RecNo) ON DELETE CASCADE
);

SELECT Main.SP_AddRights('[[350, 349, "اضافه", 5], [351, 349, "ويرايش", 4], [352, 349, "حذف", 4],
                           [355, 354, "ايجاد", 5], [356, 354, "ويرايش", 4], [357, 354, "حذف", 4],
                           [358, 354, "صدور سند", 4]]');
INSERT INTO Exr.Tbl_DocumentKindRights (IndexDocument, NewRight, EditRight, DeleteRight)
VALUES (233, 355, 356, 357)
ON CONFLICT (IndexDocument) DO UPDATE
    SET NewRight = EXCLUDED.NewRight, EditRight = EXCLUDED.EditRight, DeleteRight = EXCLUDED.DeleteRight;

GRANT SELECT ON Tbl_Exr_DefineDraft, Tbl_Exr_DetailDraft TO tarvanel_user;
SELECT Main.SP_ProtectTable(s, t, NULL, NULL, NULL, 'Company', true)
  FROM (VALUES ('dbo', 'Tbl_Exr_DefineDraft'), ('dbo', 'Tbl_Exr_DetailDraft')) AS v(s, t);
COMMENT ON TABLE Tbl_Exr_DefineDraft IS
    'Note books. Written only by Exr.SP_SaveDraftBook and Exr.SP_DeleteDraftBook, which check the rights.';
COMMENT ON TABLE Tbl_Exr_DetailDraft IS
    'Note leaves. Written by Exr.SP_SaveDraftBook and the note issue lines'' trigger.';

-- The operations of issued notes: dated on the document, term, guarantee, and the guarantee's counter side.
INSERT INTO Tbl_Exr_OperationsConsts (Id, OperationName) VALUES
    (16, 'صدور سفته روز'), (17, 'صدور سفته مدت دار'), (18, 'صدور سفته تضمینی'), (27, 'سفته پرداختی تضمینی')
ON CONFLICT (Id) DO NOTHING;
