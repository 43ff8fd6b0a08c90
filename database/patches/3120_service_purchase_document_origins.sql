-- Where a service purchase document came from when it did not come from the window: a workbook's document
-- (its kind, year, number and date) or a transfer file's (its sending server and that server's document).
-- One document per origin and company, so that the same workbook or file taken twice makes no second
-- document; the row goes with its document.
CREATE TABLE IF NOT EXISTS dbo.Tbl_Buy_DocumentOrigin (
    Company integer NOT NULL,
    Origin varchar(20) NOT NULL,
    SourceKey varchar(200) NOT NULL,
    RefRecNo integer NOT NULL,
    PRIMARY KEY (Company, Origin, SourceKey),
    CONSTRAINT FK_Tbl_Buy_DocumentOrigin_Tbl_Buy_HeadDocument FOREIGN KEY (Company, RefRecNo)
        REFERENCES dbo.Tbl_Buy_HeadDocument (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS IX_Tbl_Buy_DocumentOrigin_RefRecNo ON dbo.Tbl_Buy_DocumentOrigin (Company, RefRecNo);
-- Written only by the import and the receipt (their owner's function); users' roles read their company's.
REVOKE ALL ON dbo.Tbl_Buy_DocumentOrigin FROM tarvanel_user, PUBLIC;
GRANT SELECT ON dbo.Tbl_Buy_DocumentOrigin TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Buy_DocumentOrigin', NULL, NULL, NULL, 'Company', true);
COMMENT ON TABLE dbo.Tbl_Buy_DocumentOrigin IS
    'The origin of a service purchase document made by the workbook import or the transfer-file receipt, unique per company; written only by dbo.SP_Buy_SaveDocumentFromExcell.';
