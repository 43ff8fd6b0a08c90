-- Received voucher lines carry what a voucher line holds beyond codes and amounts, so vouchers read from
-- workbooks wait in the staging area like any other: the detail kind, the currency with its rate and
-- amounts, the group keys and the follow-up date and number; a received voucher keeps its number in the
-- delivery and its description.
ALTER TABLE Tbl_Acc_Temp_DetailDocumentAccounting
    ADD COLUMN StateFormal integer,
    ADD COLUMN CodeValuta varchar(50),
    ADD COLUMN CurEqualRate numeric(19,8) CHECK (CurEqualRate >= 0),
    ADD COLUMN VDebtor numeric(19,4) CHECK (VDebtor >= 0),
    ADD COLUMN VCreditor numeric(19,4) CHECK (VCreditor >= 0),
    ADD COLUMN RNGroupFormal integer,
    ADD COLUMN RNGroupCostFormal integer,
    ADD COLUMN RNGroupProjectFormal integer,
    ADD COLUMN DateDetection varchar(10),
    ADD COLUMN NoDetection varchar(35);
ALTER TABLE Tbl_Acc_Temp_HeadDocumentAccounting ADD COLUMN DocumentDes text;
