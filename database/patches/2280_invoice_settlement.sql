-- A sale invoice settled as it is issued, in cash or through a card reader's bank account: one row a
-- document (the key holds it to one settlement, also when two sessions settle it at once), with the amount in
-- the document's currency (Num) and in rials (Rial) apart, by the rate, and the treasury document and line
-- the treasury's export made of it. Written only by Sal.SP_SettleInvoice and taken back only when the
-- treasury's line is gone (Sal.SP_InvoiceSettlementGone), under the rule 'Sal.InvoiceSettlement'
-- (Sal.Trg_InvoiceSettlement_Write); users' roles read their company's rows.
CREATE TABLE Sal.Tbl_InvoiceSettlement (
    Company integer NOT NULL,
    RefSalDoc integer NOT NULL,
    ExportType smallint NOT NULL,
    RNValuta integer,
    Rate numeric(19,8) NOT NULL,
    Num numeric(19,4) NOT NULL,
    Rial numeric(19,4) NOT NULL,
    RNAccountBank integer,
    Serial varchar(20),
    RefExchange integer NOT NULL,
    ExrDRecNo integer NOT NULL,
    UserID integer NOT NULL,
    SettleDate timestamp NOT NULL DEFAULT localtimestamp,
    PRIMARY KEY (Company, RefSalDoc),
    CONSTRAINT FK_Tbl_InvoiceSettlement_Document FOREIGN KEY (Company, RefSalDoc)
        REFERENCES Sal.Tbl_HeadDocument (Company, RecNo),
    CONSTRAINT Tbl_InvoiceSettlement_Values CHECK (ExportType IN (1, 2) AND Rate > 0 AND Num > 0 AND Rial > 0
                                                   AND (ExportType = 2 OR RNAccountBank IS NOT NULL))
);
GRANT SELECT ON Sal.Tbl_InvoiceSettlement TO tarvanel_user;
SELECT Main.SP_ProtectTable('Sal', 'Tbl_InvoiceSettlement', NULL, NULL, NULL, 'Company', true);
SELECT Sal.SP_HideAmountColumns('Sal.Tbl_InvoiceSettlement', '{num,rial}');

COMMENT ON TABLE Sal.Tbl_InvoiceSettlement IS
    'Sale invoices settled as they are issued: one row a document, with the treasury document made of it.';
