-- Year end: the settings and log of the closing of profit-and-loss accounts and of the conversion of Moein
-- accounts, and the rights of their windows. Earlier log rows are kept: each names the voucher it issued.
CREATE TABLE IF NOT EXISTS Tbl_Acc_CloseAccount (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    FiscalYear varchar(10) NOT NULL,
    IndexType integer NOT NULL CHECK (IndexType IN (1, 2)),
    RefAccounting integer,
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
    RNCostcenter integer,
    RNProject integer,
    RNGroupFormal integer,
    RNGroupCostFormal integer,
    RNGroupProjectFormal integer,
    PRIMARY KEY (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Acc_CloseAccount_Year ON Tbl_Acc_CloseAccount (Company, FiscalYear, IndexType);

-- The closing groups a year's lines by Moein: the line index by Moein serves it, the header's by year.
GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Acc_CloseAccount TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Acc_CloseAccount', NULL, NULL, NULL);

SELECT Main.SP_AddRights('[[487, 486, "ايجاد", 5], [488, 486, "ويرايش", 4], [489, 486, "حذف", 4],
                          [503, 502, "ايجاد", 5], [504, 502, "ويرايش", 4], [505, 502, "حذف", 4]]');
