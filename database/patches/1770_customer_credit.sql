-- Customer credit: the dated credit entries of a customer (ceilings per invoice and standing, opening debt
-- and claims), the customer's kept open balance per currency that confirmed invoices change, and the
-- answers users gave when a confirmation asked whether to go past a ceiling. The rules are the triggers and
-- functions under database/objects/sales/ (Sal.Trg_Sal_CreditCustomer_Rules, Sal.Trg_HeadDocument_Credit,
-- Sal.Fun_CheckCreditCustomerOnDocumentSaving).

-- The customer's kind of credit control: 1 currencies apart, 2 all in one sum in rials.
ALTER TABLE Sal.Tbl_DefineCustomer ADD COLUMN IF NOT EXISTS IndexCredit smallint NOT NULL DEFAULT 1;

-- Credit entries. IndexKind 0 the ceiling of one invoice, 1 the standing ceiling of the customer's debt;
-- Date the solar date from which the entry holds; Amount in the entry's currency, Rate its rials.
CREATE TABLE IF NOT EXISTS Sal.Tbl_CreditCustomer (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefCustomer integer NOT NULL,
    RefValuta integer NOT NULL,
    IndexKind smallint NOT NULL DEFAULT 0 CHECK (IndexKind IN (0, 1)),
    Date varchar(10) NOT NULL,
    Amount numeric(19,4) NOT NULL DEFAULT 0,
    Rate numeric(19,8) NOT NULL DEFAULT 1,
    Debtor numeric(19,4) NOT NULL DEFAULT 0,
    Creditor numeric(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, RefCustomer, RefValuta, IndexKind, Date)
);
COMMENT ON TABLE Sal.Tbl_CreditCustomer IS
    'Credit entries of customers; within one customer, currency and kind the dates increase in the order entries are made.';

-- What settles a customer's opening balance (their modules give them the rest): a settlement of kind 2, or
-- a receipt row of kind 5 (the customer's claims used) under a receipt of the customer. Users read whether
-- one exists through Sal.Fun_CreditOpeningSettled; the settlements' own patches grant the rest.
CREATE TABLE IF NOT EXISTS Sal.Tbl_ReceiptAndRefined (
    Company integer NOT NULL,
    RefCustomer integer,
    TaypeIndex integer
);
ALTER TABLE Sal.Tbl_ReceiptAndRefined
    ADD COLUMN IF NOT EXISTS RefCustomer integer,
    ADD COLUMN IF NOT EXISTS TaypeIndex integer;
CREATE INDEX IF NOT EXISTS Tbl_ReceiptAndRefined_Customer ON Sal.Tbl_ReceiptAndRefined (Company, RefCustomer);
CREATE TABLE IF NOT EXISTS Sal.Tbl_HeadRecieveInfo (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefCustomer integer
);
ALTER TABLE Sal.Tbl_HeadRecieveInfo ADD COLUMN IF NOT EXISTS RefCustomer integer;
CREATE INDEX IF NOT EXISTS Tbl_HeadRecieveInfo_Customer ON Sal.Tbl_HeadRecieveInfo (Company, RefCustomer);
CREATE TABLE IF NOT EXISTS Sal.Tbl_RecieveInfo (
    Company integer NOT NULL,
    RefRecNo integer,
    IndexKind integer
);
ALTER TABLE Sal.Tbl_RecieveInfo
    ADD COLUMN IF NOT EXISTS RefRecNo integer,
    ADD COLUMN IF NOT EXISTS IndexKind integer;
CREATE INDEX IF NOT EXISTS Tbl_RecieveInfo_Head ON Sal.Tbl_RecieveInfo (Company, RefRecNo);

-- Whether a process step's documents are confirmed in the receipt-and-settlement form (a settled basis
-- there needs no credit check again).
ALTER TABLE Sal.Tbl_DefineProcess
    ADD COLUMN IF NOT EXISTS ShowInvoiceFormInRecieveAndRefind smallint NOT NULL DEFAULT 0;
ALTER TABLE Sal.Tbl_ProcessForm
    ADD COLUMN IF NOT EXISTS ShowInRecieveAndRefind smallint NOT NULL DEFAULT 0;

-- The kept open balance of a customer per currency: confirmed, unsettled sale invoices less returns
-- (Amount in the currency, RialAmount in rials). Changed only by Sal.Trg_HeadDocument_Credit, by delta,
-- under the row's lock; Sal.Fun_CustomerBalanceRecomputed gives the same figures from the documents.
CREATE TABLE IF NOT EXISTS Sal.Tbl_CustomerBalance (
    Company integer NOT NULL,
    RefCustomer integer NOT NULL,
    RefValuta integer NOT NULL,
    Amount numeric(19,4) NOT NULL DEFAULT 0,
    RialAmount numeric(19,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RefCustomer, RefValuta)
);
-- What each document has put into the kept balance, so that a later change takes out exactly that.
CREATE TABLE IF NOT EXISTS Sal.Tbl_CustomerBalanceDocument (
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    RefCustomer integer NOT NULL,
    RefValuta integer NOT NULL,
    Amount numeric(19,4) NOT NULL,
    RialAmount numeric(19,4) NOT NULL,
    PRIMARY KEY (Company, RefRecNo)
);

-- A user's answer "go on" to a confirmation that asked about a ceiling: for that document, outcome and
-- document total only.
CREATE TABLE IF NOT EXISTS Sal.Tbl_CreditAnswer (
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    UserID integer NOT NULL,
    AnswerTime timestamp(3) NOT NULL DEFAULT localtimestamp,
    Outcome smallint NOT NULL CHECK (Outcome IN (2, 4)),
    SumTot numeric(19,4),
    PRIMARY KEY (Company, RefRecNo, UserID, Outcome)
);

-- The credit window's rights under the customers' credit right.
SELECT Main.SP_AddRights('[[3030, 3010, "اعتبار مشتري", 4], [3031, 3030, "ايجاد", 5],
                          [3032, 3030, "ويرايش", 4], [3033, 3030, "حذف", 4]]');

-- Entries written directly under their rights; the balance, the documents' shares and the answers only by
-- the server's functions. Every row its company's alone, for reads too.
GRANT SELECT, INSERT, UPDATE, DELETE ON Sal.Tbl_CreditCustomer TO tarvanel_user;
GRANT SELECT ON Sal.Tbl_CustomerBalance, Sal.Tbl_CustomerBalanceDocument, Sal.Tbl_CreditAnswer TO tarvanel_user;
SELECT Main.SP_ProtectTable(s, t, i, u, d, 'Company')
  FROM (VALUES ('Sal', 'Tbl_CreditCustomer', 3031, 3032, 3033),
               ('Sal', 'Tbl_CustomerBalance', NULL, NULL, NULL),
               ('Sal', 'Tbl_CustomerBalanceDocument', NULL, NULL, NULL),
               ('Sal', 'Tbl_CreditAnswer', NULL, NULL, NULL)) AS v(s, t, i, u, d);
