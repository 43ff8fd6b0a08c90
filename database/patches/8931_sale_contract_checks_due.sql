-- The contract checks a transaction's sale rows leave for its commit: one row a transaction, document and
-- item, written by the rows' statement triggers (Sal.Trg_DetailDocument_TreatyQty) for the rows of a
-- document under a contract, checked and removed by its own deferred trigger (Sal.Trg_TreatyCheckDue_Check).
-- PostgreSQL defers row triggers only: the rows' deferred row trigger queued a check for every row written,
-- each reading its header (a save of 50 rows paid 50), where a document under no contract, as most are,
-- now queues none. Keyed by the transaction, so that two writers of one document never wait on it. Only
-- those two definer triggers write it: users' roles get no grant and no catalogue row of rights (a table
-- protected with none is one every user writes), and it carries no rights triggers.
CREATE TABLE Sal.Tbl_TreatyCheckDue (
    TransactionId xid8 NOT NULL DEFAULT pg_current_xact_id(),
    Company integer NOT NULL,
    RefRecNo integer NOT NULL,
    KindOfService integer NOT NULL,
    RNObject integer NOT NULL,
    PRIMARY KEY (TransactionId, Company, RefRecNo, KindOfService, RNObject)
);
REVOKE ALL ON Sal.Tbl_TreatyCheckDue FROM tarvanel_user, PUBLIC;
COMMENT ON TABLE Sal.Tbl_TreatyCheckDue IS
    'The contract checks of sale rows due at the commit, one a transaction, document and item; written by Sal.Trg_DetailDocument_TreatyQty, removed as checked by Sal.Trg_TreatyCheckDue_Check, empty between transactions; not readable by users'' roles.';
