-- The group ledger's year end: the steps of the closing of profit-and-loss accounts, each naming the
-- intermediate account that takes the balances and, once issued, its closing voucher. A step without a
-- voucher is its user's draft (UserID), so two users preparing closings do not drop each other's; a step
-- with a voucher is the log, written only by dbo.SP_Arm_CloseAccount. Deleting the voucher clears the step's
-- reference.
CREATE TABLE IF NOT EXISTS Tbl_Arm_CloseAccount (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    UserID integer,
    IndexType integer NOT NULL DEFAULT 1 CHECK (IndexType = 1),
    FiscalYear varchar(10) NOT NULL,
    Des varchar(500),
    RNMoein integer,
    RNOther integer,
    RNPersona integer,
    RNCompany integer,
    RNCredibility integer,
    RNAccountBank integer,
    RNCellar integer,
    RNAsset integer,
    RNCash integer,
    RNSaleGroupObject integer,
    RNSaleGroupCustomer integer,
    RNGroupFormal integer,
    RNCostCenter integer,
    RNGroupCostFormal integer,
    RNProject integer,
    RNGroupProjectFormal integer,
    RefAccounting integer,
    PRIMARY KEY (Company, RecNo),
    FOREIGN KEY (Company, RefAccounting) REFERENCES Tbl_Arm_HeadDocumentAccounting (Company, RecNo)
        ON DELETE SET NULL (RefAccounting)
);
CREATE INDEX IF NOT EXISTS Tbl_Arm_CloseAccount_Year ON Tbl_Arm_CloseAccount (Company, FiscalYear, IndexType);

-- Users keep their own drafts under the rights of the closing window (503 new, 504 edit, 505 delete);
-- an issued step is read only.
GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Arm_CloseAccount TO tarvanel_user;
ALTER TABLE Tbl_Arm_CloseAccount ENABLE ROW LEVEL SECURITY;
REVOKE TRUNCATE ON Tbl_Arm_CloseAccount FROM tarvanel_user;
COMMENT ON TABLE Tbl_Arm_CloseAccount IS
    'Steps of the group ledger''s closing of profit-and-loss accounts: users'' drafts, and the issued ones with their voucher.';
