-- Two summary vouchers of a company's year never share a group-ledger voucher number, whoever writes them:
-- the ranges themselves are compared, so a range inside another (6-6 inside 5-7) is refused as well.
CREATE EXTENSION IF NOT EXISTS btree_gist WITH SCHEMA public;
ALTER TABLE Tbl_Arm_DocumentTotal
    ADD CONSTRAINT Tbl_Arm_DocumentTotal_Range CHECK (StartNo > 0 AND EndNo >= StartNo),
    ADD CONSTRAINT Tbl_Arm_DocumentTotal_NoOverlap
        EXCLUDE USING gist (Company WITH =, FiscalYear WITH =, int4range(StartNo, EndNo, '[]') WITH &&);
