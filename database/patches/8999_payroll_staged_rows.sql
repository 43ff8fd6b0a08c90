-- The payroll rows a session's build will mark, staged beside its lines and keyed by the session as they
-- are: one row a document and table of the payroll rows (Tbl as dbo.Fun_Fee_PayrollRows names it), its
-- rows' keys as arrays in the order the build read them. The send marks from them, and no longer reads
-- the documents' rows again (5,000 payslips: the read and its staging some 8 ms of the send). Scratch
-- rows like the lines, written and read only by the posting's own functions; built again when the
-- voucher window opens.
CREATE UNLOGGED TABLE Tbl_Fee_TempAccountingRows (
    Company integer NOT NULL,
    UserID integer NOT NULL,
    SessionKey varchar(40) NOT NULL,
    DocumentType smallint NOT NULL,
    Year smallint NOT NULL,
    Month smallint NOT NULL,
    PayDate varchar(10) NOT NULL,
    BehoofCode integer NOT NULL,
    FiatValue varchar(100) NOT NULL,
    Tbl char(1) NOT NULL,
    PersonelCodes varchar[] NOT NULL,
    RowYears smallint[] NOT NULL,
    RowMonths smallint[] NOT NULL,
    RowIndexes integer[] NOT NULL,
    PRIMARY KEY (Company, UserID, SessionKey, DocumentType, Year, Month, PayDate, BehoofCode, FiatValue, Tbl)
);
-- Stored out of line as they are: compressing a month's keys cost more than writing them (5,000 payslips:
-- 1.4 ms against 0.85 a build).
ALTER TABLE Tbl_Fee_TempAccountingRows ALTER COLUMN PersonelCodes SET STORAGE EXTERNAL,
    ALTER COLUMN RowYears SET STORAGE EXTERNAL, ALTER COLUMN RowMonths SET STORAGE EXTERNAL,
    ALTER COLUMN RowIndexes SET STORAGE EXTERNAL;
REVOKE ALL ON Tbl_Fee_TempAccountingRows FROM tarvanel_user, PUBLIC;

COMMENT ON TABLE Tbl_Fee_TempAccountingRows IS
    'Keys of the payroll rows a session''s posting build will mark, beside its staged lines. Written only by dbo.SP_Fee_BuildPosting; read by dbo.SP_Fee_SendPosting.';
