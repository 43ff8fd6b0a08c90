-- Service purchases post under code 118 with the mark 4 (the posting window's "صدور سند", 1282, as the
-- warehouse's; taking a voucher back asks 1283, made by the warehouse's patch).
SELECT Acc.SP_DefinePostingModule(118, 4, 'خرید خدمات', 1282, 1280, 'صدور سند');

-- The posting hold of service purchases: the price rows a run built, on the whole server, with the session
-- holding them (a row of a session that is gone holds nothing and is cleared by the next run). Met marks the
-- rows the build turned into lines, the ones the send stamps.
CREATE UNLOGGED TABLE IF NOT EXISTS dbo.Tbl_Buy_TempAccountingPrice (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    Tot numeric(19,4) NOT NULL,
    RefDRecNo integer NOT NULL,
    RefDocument integer NOT NULL,
    UserID integer NOT NULL,
    Pid integer NOT NULL,
    Met boolean NOT NULL DEFAULT false,
    PRIMARY KEY (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Buy_TempAccountingPrice_User ON dbo.Tbl_Buy_TempAccountingPrice (Company, UserID);

-- The documents of a user's run: Detail 1 when it posts chosen price rows only; Deductions when the run's
-- lines carry the document's contract deductions (recorded with the ledger, so they are posted once).
CREATE UNLOGGED TABLE IF NOT EXISTS dbo.Tbl_Buy_TempAccountingDocument (
    Company integer NOT NULL,
    UserID integer NOT NULL,
    RecNo integer NOT NULL,
    Detail smallint NOT NULL DEFAULT 0,
    Deductions boolean NOT NULL DEFAULT false,
    PRIMARY KEY (Company, UserID, RecNo)
);

REVOKE ALL ON dbo.Tbl_Buy_TempAccountingPrice, dbo.Tbl_Buy_TempAccountingDocument FROM tarvanel_user, PUBLIC;
COMMENT ON TABLE dbo.Tbl_Buy_TempAccountingPrice IS
    'The service purchase posting hold: price rows held by a run, with the session holding them. Written and read only by the posting functions.';
COMMENT ON TABLE dbo.Tbl_Buy_TempAccountingDocument IS
    'Documents of a user''s service purchase posting run. Written and read only by the posting functions.';
