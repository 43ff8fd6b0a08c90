-- A budget voucher's attached files, apart from the accounting ledger's: the two ledgers' voucher keys would
-- otherwise name one another's files. Written by the shared attachment window under the rules of
-- dbo.Trg_Bud_AttachFileDocument; removed with the voucher (dbo.SP_Bud_DeleteDocument).
CREATE TABLE IF NOT EXISTS dbo.Tbl_Bud_AttachFileDocument (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefDocument integer NOT NULL,
    Suffix varchar(10) NOT NULL,
    FileName varchar(255) NOT NULL,
    FileStock bytea NOT NULL CHECK (octet_length(FileStock) <= 6097150),
    PRIMARY KEY (Company, RecNo),
    FOREIGN KEY (Company, RefDocument) REFERENCES dbo.Tbl_Bud_HeadDocumentAccounting (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Bud_AttachFileDocument_Document
    ON dbo.Tbl_Bud_AttachFileDocument (Company, RefDocument);
GRANT SELECT, INSERT, UPDATE, DELETE ON dbo.Tbl_Bud_AttachFileDocument TO tarvanel_user;
-- The rights are the voucher's, asked by the table's own trigger.
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Bud_AttachFileDocument', NULL, NULL, NULL, 'Company', true);
COMMENT ON TABLE dbo.Tbl_Bud_AttachFileDocument IS
    'Attached files of budget vouchers. Written by the attachment window of the budget voucher window.';
