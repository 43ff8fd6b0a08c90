-- Goods requests made for sale documents (request kind 3): the warehouse reads the sale documents' header,
-- goods rows, forms, customers and sale centres, and marks a sale document requested. The sales module owns
-- these tables and writes them; until it does, users' roles only read their company's rows.
ALTER TABLE Sal.Tbl_HeadDocument
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS DocumentNo integer,
    ADD COLUMN IF NOT EXISTS DocumentDate varchar(10),
    ADD COLUMN IF NOT EXISTS IndexDocument integer,
    ADD COLUMN IF NOT EXISTS IndexStatus integer,
    ADD COLUMN IF NOT EXISTS RefPriorIndex integer,
    ADD COLUMN IF NOT EXISTS RefCustomer integer,
    ADD COLUMN IF NOT EXISTS RefSaleCenter integer,
    ADD COLUMN IF NOT EXISTS RefTreaty integer,
    ADD COLUMN IF NOT EXISTS IssuantID integer,
    ADD COLUMN IF NOT EXISTS ReqstedObject smallint;
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_RecNo ON Sal.Tbl_HeadDocument (Company, RecNo);

CREATE TABLE IF NOT EXISTS Sal.Tbl_DetailDocument (Company integer NOT NULL);
ALTER TABLE Sal.Tbl_DetailDocument
    ADD COLUMN IF NOT EXISTS DRecNo integer,
    ADD COLUMN IF NOT EXISTS RefRecNo integer,
    ADD COLUMN IF NOT EXISTS Row integer,
    ADD COLUMN IF NOT EXISTS KindOfService integer,
    ADD COLUMN IF NOT EXISTS RNObject integer,
    ADD COLUMN IF NOT EXISTS RNBarCode integer,
    ADD COLUMN IF NOT EXISTS RNScruple integer,
    ADD COLUMN IF NOT EXISTS Qty numeric(19,4),
    ADD COLUMN IF NOT EXISTS Des varchar(200);
CREATE INDEX IF NOT EXISTS Tbl_DetailDocument_Head ON Sal.Tbl_DetailDocument (Company, RefRecNo);

ALTER TABLE Sal.Tbl_DefineForm ADD COLUMN IF NOT EXISTS IndexSpecial smallint;
CREATE TABLE IF NOT EXISTS Sal.Tbl_DefineSaleCenter (Company integer NOT NULL);
ALTER TABLE Sal.Tbl_DefineSaleCenter
    ADD COLUMN IF NOT EXISTS RecNo integer,
    ADD COLUMN IF NOT EXISTS RefFormal integer;

GRANT SELECT ON Sal.Tbl_HeadDocument, Sal.Tbl_DetailDocument, Sal.Tbl_DefineSaleCenter TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_HeadDocument, Sal.Tbl_DetailDocument, Sal.Tbl_DefineSaleCenter
    FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', t, NULL, NULL, NULL, 'Company', true)
  FROM unnest(ARRAY['Tbl_HeadDocument', 'Tbl_DetailDocument', 'Tbl_DefineSaleCenter']) t;
COMMENT ON TABLE Sal.Tbl_DetailDocument IS
    'Rows of sale documents; the goods requests of sale documents read their goods rows (Clr.SP_SaveRqstForSale).';
COMMENT ON TABLE Sal.Tbl_DefineSaleCenter IS
    'Sale centres and their detail accounts; the goods requests of sale documents read them (Clr.SP_SaveRqstForSale).';
