-- Members' vouchers to the main company, received vouchers and transfer files of the group ledger.
--
-- A member's accounting voucher reaches the main company's accounting ledger only through
-- Acc.Sp_TransferDocuments, which posts it under code 119 (build 10) through the one posting interface; the
-- posted-documents row of the main company (kind = the member company, document = the member's voucher)
-- is what makes a second sending refused. Rights: 11027 sending, 11013 received vouchers (present).
SELECT Acc.SP_DefinePostingModule(119, 10, 'انتقال اسناد شرکت های عضو', 11027, 11012, 'انتقال اسناد');

-- Group-ledger vouchers received from transfer files: the sender (server, database, company) and its
-- voucher key, and the local voucher it became. A second receipt of the same voucher replaces a note only.
CREATE TABLE IF NOT EXISTS Tbl_Arm_TransferredDocument (
    Company integer NOT NULL,
    SenderServer varchar(200) NOT NULL,
    SenderDatabase varchar(200) NOT NULL,
    SenderCompany integer NOT NULL,
    SenderRecNo integer NOT NULL,
    RefRecNo integer NOT NULL,
    PRIMARY KEY (Company, SenderServer, SenderDatabase, SenderCompany, SenderRecNo)
);
GRANT SELECT ON Tbl_Arm_TransferredDocument TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Arm_TransferredDocument', NULL, NULL, NULL);
COMMENT ON TABLE Tbl_Arm_TransferredDocument IS
    'Group-ledger vouchers received from transfer files, by sender and sender key. Written by dbo.SP_Arm_ReceiveTransferVoucher only.';
