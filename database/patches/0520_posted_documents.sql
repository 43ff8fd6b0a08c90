-- The source documents each posted voucher was made from, one row per document: a document of a module
-- stands in one voucher at most (the key). A row whose voucher is gone no longer counts, so a taken-back
-- document can be posted again. Written only by Acc.SP_SendAndSaveDocument and
-- Acc.SP_DeleteDocumentAccounting.
CREATE TABLE IF NOT EXISTS Acc.Tbl_PostedDocuments (
    Company integer NOT NULL,
    BuildID integer NOT NULL,
    DocumentKind integer NOT NULL DEFAULT 0,
    RNDocument integer NOT NULL,
    RefRecNo integer NOT NULL,
    PRIMARY KEY (Company, BuildID, DocumentKind, RNDocument)
);
CREATE INDEX IF NOT EXISTS Tbl_PostedDocuments_Voucher ON Acc.Tbl_PostedDocuments (Company, RefRecNo);

GRANT SELECT, INSERT, UPDATE, DELETE ON Acc.Tbl_PostedDocuments TO tarvanel_user;
SELECT Main.SP_ProtectTable('Acc', 'Tbl_PostedDocuments', NULL, NULL, NULL);
