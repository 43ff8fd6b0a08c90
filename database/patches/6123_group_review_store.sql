-- The group review's stored reports: the sums a review's request found, per session company, kept while
-- no voucher of the reviewed companies has changed. Stamp is the sum of those companies' change counts
-- (Tbl_Arm_PerusalChange) when the sums were read; Request the digest of everything the sums depend on
-- (the call's arguments, the reader's visibility and the members' links). Read and written only by
-- dbo.SP_Arm_AccountPerusal; no user's role reads either table. Made again on demand: kept unlogged.
CREATE UNLOGGED TABLE IF NOT EXISTS Tbl_Arm_PerusalStore (
    Company integer NOT NULL,
    Request text NOT NULL,
    Stamp bigint NOT NULL,
    Built timestamptz NOT NULL DEFAULT clock_timestamp(),
    Keys integer[] NOT NULL,
    Faults boolean[] NOT NULL,
    S numeric[] NOT NULL,
    SV numeric[] NOT NULL,
    PD numeric[] NOT NULL,
    PC numeric[] NOT NULL,
    PVD numeric[] NOT NULL,
    PVC numeric[] NOT NULL,
    PRIMARY KEY (Company, Request)
);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Arm_PerusalStore', NULL, NULL, NULL, 'Company', true);

-- How often each company's group vouchers have changed: counted up in the writing transaction by
-- dbo.Trg_Arm_PerusalChange, so a stored report read before a change never stands for the books after it.
CREATE TABLE IF NOT EXISTS Tbl_Arm_PerusalChange (
    Company integer PRIMARY KEY,
    Stamp bigint NOT NULL DEFAULT 1
);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Arm_PerusalChange', NULL, NULL, NULL, 'Company', true);
