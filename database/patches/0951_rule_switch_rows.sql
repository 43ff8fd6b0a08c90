-- A rule switch is a row each call adds, its rule passing or held again (Off), the newest row of the rule in
-- the transaction deciding: a call deletes nothing of its own transaction, so a long one that switches a
-- rule thousands of times (a posting) leaves no dead versions for its later calls and look-ups to pass
-- over; each look-up finds the rule's newest row first. Rows of the backend's earlier transactions go with
-- its next switch. The functions that write and read it are installed after the patches; until then the
-- earlier ones write rows that let a rule pass (Off's default) and delete them to hold it again.
CREATE SEQUENCE IF NOT EXISTS Main.Seq_RuleSwitch;
REVOKE ALL ON SEQUENCE Main.Seq_RuleSwitch FROM PUBLIC;
ALTER TABLE Main.Tbl_RuleSwitch ADD COLUMN IF NOT EXISTS Seq bigint NOT NULL DEFAULT nextval('Main.Seq_RuleSwitch'),
    ADD COLUMN IF NOT EXISTS Off boolean NOT NULL DEFAULT true;
ALTER TABLE Main.Tbl_RuleSwitch DROP CONSTRAINT IF EXISTS Tbl_RuleSwitch_pkey;
ALTER TABLE Main.Tbl_RuleSwitch ADD PRIMARY KEY (Pid, Txid, Rule, Seq);
COMMENT ON TABLE Main.Tbl_RuleSwitch IS
    'Rules the installation role''s own functions let pass (Off) or hold again for one backend and transaction, the newest row of a rule deciding (Main.SP_SwitchRule, Main.Fun_RuleSwitchedOff). Written by no user role.';
