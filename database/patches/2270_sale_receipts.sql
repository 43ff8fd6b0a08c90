-- Customers' receipts and what they settle: the receipt header, its rows (cheques, bank advices, cash,
-- notes, returned documents, receivables, note lines) and the settlement rows that spread the rows over
-- confirmed invoices and the opening debt. Users' roles read their company's rows and write none of them:
-- Sal.SP_SaveRecieveInfo and Sal.SP_DeleteRecieveInfo write them as their owner, under the customer's and
-- the invoices' locks (Sal.Trg_RecieveInfo_Held keeps a receipt the treasury holds). What a user edits
-- lives in the session's own scratch rows until the save.

ALTER TABLE Sal.Tbl_HeadRecieveInfo
    ADD COLUMN IF NOT EXISTS FiscalYear varchar(10),
    ADD COLUMN IF NOT EXISTS DocumentNo integer,
    ADD COLUMN IF NOT EXISTS DocumentDate varchar(10),
    ADD COLUMN IF NOT EXISTS RefGroup integer,
    ADD COLUMN IF NOT EXISTS IssuantID integer,
    ADD COLUMN IF NOT EXISTS IndexStatus smallint NOT NULL DEFAULT 1;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_headrecieveinfo_status') THEN
        ALTER TABLE Sal.Tbl_HeadRecieveInfo ADD CONSTRAINT Tbl_HeadRecieveInfo_Status CHECK (IndexStatus IN (1, 2));
    END IF;
END $$;
-- Keys (the credit figures' fixtures write bare rows, so unique indexes rather than primary keys); one
-- number per company and fiscal year, whoever saves at once.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_HeadRecieveInfo_Key ON Sal.Tbl_HeadRecieveInfo (Company, RecNo);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_HeadRecieveInfo_Number ON Sal.Tbl_HeadRecieveInfo (Company, FiscalYear, DocumentNo);

-- The rows. RefValuta is the currency's CodeValuta; Rial is always Num × Rate (kept by the save).
ALTER TABLE Sal.Tbl_RecieveInfo
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS Date varchar(10),
    ADD COLUMN IF NOT EXISTS Serial varchar(50),
    ADD COLUMN IF NOT EXISTS Series varchar(30),
    ADD COLUMN IF NOT EXISTS RefBank integer,
    ADD COLUMN IF NOT EXISTS ArmName varchar(200),
    ADD COLUMN IF NOT EXISTS RefAccount varchar(30),
    ADD COLUMN IF NOT EXISTS RNAccountBank integer,
    ADD COLUMN IF NOT EXISTS RefCash integer,
    ADD COLUMN IF NOT EXISTS RefValuta integer,
    ADD COLUMN IF NOT EXISTS Num numeric(19,4),
    ADD COLUMN IF NOT EXISTS Rate numeric(19,8),
    ADD COLUMN IF NOT EXISTS Des varchar(500),
    ADD COLUMN IF NOT EXISTS DebtorCreditorId integer,
    ADD COLUMN IF NOT EXISTS RefExchange integer,
    ADD COLUMN IF NOT EXISTS Row integer;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_recieveinfo_kind') THEN
        ALTER TABLE Sal.Tbl_RecieveInfo ADD CONSTRAINT Tbl_RecieveInfo_Kind CHECK (IndexKind BETWEEN 0 AND 8);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_recieveinfo_amount') THEN
        ALTER TABLE Sal.Tbl_RecieveInfo ADD CONSTRAINT Tbl_RecieveInfo_Amount CHECK (Num > 0 AND Rate > 0);
    END IF;
END $$;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_RecieveInfo_Key ON Sal.Tbl_RecieveInfo (Company, RecNo);
-- A cheque or note (series and serial) once in the company's receipts; a returned document (its RecNo in
-- Series) and a note line once in any receipt.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_RecieveInfo_Cheque ON Sal.Tbl_RecieveInfo (Company, Serial, (coalesce(Series, '')))
    WHERE IndexKind IN (1, 4);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_RecieveInfo_Returned ON Sal.Tbl_RecieveInfo (Company, Series) WHERE IndexKind = 0;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_RecieveInfo_NoteLine ON Sal.Tbl_RecieveInfo (Company, DebtorCreditorId)
    WHERE IndexKind = 7;
CREATE INDEX IF NOT EXISTS Tbl_RecieveInfo_Exchange ON Sal.Tbl_RecieveInfo (Company, RefExchange) WHERE RefExchange IS NOT NULL;

-- Settlement rows: Num rials of receipt row RefRecieve settle sale document RefSalDoc (TaypeIndex 1) or
-- the customer's opening debt (2, RefSalDoc null); CurNum the same in the document's currency RNValuta.
ALTER TABLE Sal.Tbl_ReceiptAndRefined
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS RefRecNo integer,
    ADD COLUMN IF NOT EXISTS RefRecieve integer,
    ADD COLUMN IF NOT EXISTS Num numeric(19,4),
    ADD COLUMN IF NOT EXISTS CurNum numeric(19,4),
    ADD COLUMN IF NOT EXISTS RNValuta integer;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_receiptandrefined_kind') THEN
        ALTER TABLE Sal.Tbl_ReceiptAndRefined ADD CONSTRAINT Tbl_ReceiptAndRefined_Kind CHECK (
            TaypeIndex IN (1, 2) AND (TaypeIndex = 1 OR RefSalDoc IS NULL));
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbl_receiptandrefined_amount') THEN
        ALTER TABLE Sal.Tbl_ReceiptAndRefined ADD CONSTRAINT Tbl_ReceiptAndRefined_Amount CHECK (Num > 0);
    END IF;
END $$;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_ReceiptAndRefined_Key ON Sal.Tbl_ReceiptAndRefined (Company, RecNo);
CREATE INDEX IF NOT EXISTS Tbl_ReceiptAndRefined_Head ON Sal.Tbl_ReceiptAndRefined (Company, RefRecNo);
CREATE INDEX IF NOT EXISTS Tbl_ReceiptAndRefined_Row ON Sal.Tbl_ReceiptAndRefined (Company, RefRecieve);

-- The receipt each session edits: its rows and the documents it settles, unlogged scratch rows of the
-- session's own (the user and the server process), no right needed. The save reads them and trusts none
-- of their amounts but the rows' own.
CREATE UNLOGGED TABLE IF NOT EXISTS Sal.Tbl_TempRecieveInfo (
    AutoNumber integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    Company integer NOT NULL,
    UserID integer NOT NULL,
    SessionPid integer NOT NULL DEFAULT pg_backend_pid(),
    RecNo integer,
    RefRecNo integer,
    IndexKind smallint,
    Kind varchar(50),
    Date varchar(10),
    Serial varchar(50),
    Series varchar(30),
    RefBank integer,
    NameBank varchar(150),
    ArmName varchar(200),
    RefAccount varchar(30),
    RNAccountBank integer,
    RefCash integer,
    NameCash varchar(150),
    CodeValuta integer,
    NameValuta varchar(150),
    RNValuta integer,
    Num numeric(19,4),
    Rate numeric(19,8),
    Rial numeric(19,4),
    Des varchar(500),
    DebtorCreditorId integer,
    RefExchange integer,
    XDocuemntNo integer
);
CREATE INDEX IF NOT EXISTS Tbl_TempRecieveInfo_Session ON Sal.Tbl_TempRecieveInfo (Company, UserID, SessionPid);
CREATE UNLOGGED TABLE IF NOT EXISTS Sal.Tbl_TempDocumentRefined (
    AutoNumber integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    Company integer NOT NULL,
    UserID integer NOT NULL,
    SessionPid integer NOT NULL DEFAULT pg_backend_pid(),
    RecNo integer,
    TaypeIndex smallint NOT NULL DEFAULT 1,
    FormName varchar(150),
    ProcessName varchar(150),
    DocumentNo varchar(30),
    DocumentDate varchar(10),
    Status varchar(50),
    RNValuta integer,
    NameValuta varchar(150),
    SumTotDoc numeric(19,4),
    SumCur numeric(19,4),
    SumTot numeric(19,4),
    SumRemind numeric(19,4),
    SumTotRefined numeric(19,4),
    SumTotRemind numeric(19,4)
);
CREATE INDEX IF NOT EXISTS Tbl_TempDocumentRefined_Session ON Sal.Tbl_TempDocumentRefined (Company, UserID, SessionPid);

-- The receipts window's rights under its menu item.
SELECT Main.SP_AddRights('[[3197, 3196, "ايجاد", 5], [3198, 3196, "ويرايش", 4], [3199, 3196, "حذف", 4]]'::jsonb);

GRANT SELECT ON Sal.Tbl_HeadRecieveInfo, Sal.Tbl_RecieveInfo, Sal.Tbl_ReceiptAndRefined TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_HeadRecieveInfo, Sal.Tbl_RecieveInfo, Sal.Tbl_ReceiptAndRefined
    FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_HeadRecieveInfo', 'Tbl_RecieveInfo', 'Tbl_ReceiptAndRefined']) t;
-- What a settlement pays is the invoice's amount: hidden as the invoices' are.
SELECT Sal.SP_HideAmountColumns('sal.tbl_receiptandrefined', '{Num, CurNum}');
-- A settlement of a document of a process the user may not view is hidden with the document.
DROP POLICY IF EXISTS Process_Read ON Sal.Tbl_ReceiptAndRefined;
CREATE POLICY Process_Read ON Sal.Tbl_ReceiptAndRefined AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (RefSalDoc IS NULL OR cardinality((SELECT Sal.Fun_HiddenProcesses())::integer[]) = 0
           OR EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h
                       WHERE h.Company = Tbl_ReceiptAndRefined.Company AND h.RecNo = Tbl_ReceiptAndRefined.RefSalDoc));

DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['tbl_temprecieveinfo', 'tbl_tempdocumentrefined'] LOOP
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON sal.%I TO tarvanel_user', t);
        EXECUTE format('REVOKE TRUNCATE ON sal.%I FROM tarvanel_user, PUBLIC', t);
        EXECUTE format('GRANT USAGE ON SEQUENCE sal.%I TO tarvanel_user', t || '_autonumber_seq');
        PERFORM Main.SP_ProtectTable('Sal', t, NULL, NULL, NULL, 'Company', true);
        EXECUTE format('DROP POLICY IF EXISTS Own_Rows ON sal.%I', t);
        EXECUTE format('CREATE POLICY Own_Rows ON sal.%I AS RESTRICTIVE FOR ALL TO tarvanel_user'
                       ' USING (UserID = (SELECT Main.Fun_SessionUser()) AND SessionPid = pg_backend_pid())'
                       ' WITH CHECK (UserID = (SELECT Main.Fun_SessionUser()) AND SessionPid = pg_backend_pid())', t);
    END LOOP;
END $$;

COMMENT ON TABLE Sal.Tbl_HeadRecieveInfo IS
    'Customers'' receipts; read-only to users'' roles, written by Sal.SP_SaveRecieveInfo and Sal.SP_DeleteRecieveInfo. A receipt whose rows the treasury holds (IndexStatus 2, a row with RefExchange) changes for no writer but the treasury link (Sal.Trg_RecieveInfo_Held).';
COMMENT ON TABLE Sal.Tbl_RecieveInfo IS
    'Rows of customers'' receipts; read-only to users'' roles. RefExchange names the treasury document made from the row; Sal.Fun_CreditOpeningSettled reads kind 5.';
COMMENT ON TABLE Sal.Tbl_ReceiptAndRefined IS
    'What each receipt row settles: never more on a document than its total (Sal.SP_SaveRecieveInfo, under the document''s lock); read-only to users'' roles, amounts hidden without right 3341. Sal.Fun_SettlementUse and Sal.Fun_CreditOpeningSettled read it.';
COMMENT ON TABLE Sal.Tbl_TempRecieveInfo IS
    'Rows of the receipt each session has on screen: unlogged scratch rows, each session reads and writes only its own (policy Own_Rows: the user and the server process), no right needed.';
COMMENT ON TABLE Sal.Tbl_TempDocumentRefined IS
    'Documents the receipt each session has on screen settles: unlogged scratch rows, each session reads and writes only its own (policy Own_Rows), no right needed; amounts only as the definer readers fill them.';
