-- Vouchers received from another database: which voucher of which sender each one came from, so a second
-- transfer of the same voucher rewrites it instead of adding another. The sender's keys are kept only here.
SELECT Main.SP_AddRights('[[509, 454, "انتقال اطلاعات", 4]]');
CREATE TABLE IF NOT EXISTS Tbl_Acc_TransferredDocument (
    Company integer NOT NULL,
    SenderServer varchar(128) NOT NULL,
    SenderDatabase varchar(128) NOT NULL,
    SenderCompany integer NOT NULL,
    SenderRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    PRIMARY KEY (Company, SenderServer, SenderDatabase, SenderCompany, SenderRecNo)
);
GRANT SELECT, INSERT, UPDATE ON Tbl_Acc_TransferredDocument TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Acc_TransferredDocument', 509, 509, NULL, 'Company', false);
