-- The ledgers whose voucher lines the trading-party account report reads, chosen per company; a ledger once
-- per company. Written only through Sal.SP_SaveGroupMoein (right 7153 or 3244); users' roles read their
-- company's rows.
CREATE TABLE IF NOT EXISTS Sal.Tbl_DefineGroupMoein (
    Company integer NOT NULL,
    RNMoein integer NOT NULL,
    PRIMARY KEY (Company, RNMoein),
    CONSTRAINT FK_Tbl_DefineGroupMoein_Tbl_Acc_DefineMoein FOREIGN KEY (Company, RNMoein)
        REFERENCES Tbl_Acc_DefineMoein (Company, RecNo)
);
REVOKE ALL ON Sal.Tbl_DefineGroupMoein FROM tarvanel_user, PUBLIC;
GRANT SELECT ON Sal.Tbl_DefineGroupMoein TO tarvanel_user;
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DefineGroupMoein', NULL, NULL, NULL, 'Company', true);
COMMENT ON TABLE Sal.Tbl_DefineGroupMoein IS
    'Ledgers read by the trading-party account report, per company; written only by Sal.SP_SaveGroupMoein.';

-- The account report reads a party's voucher lines by ledger and date.
CREATE INDEX IF NOT EXISTS Tbl_Acc_DetailDocumentAccounting_MoeinParty
    ON Tbl_Acc_DetailDocumentAccounting (Company, RNMoein, (coalesce(RNPersona, RNCompany)));
