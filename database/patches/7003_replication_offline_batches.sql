-- Offline batches: a receiving server no connection reaches takes the changes of its receiver row's slot in
-- files. The sending server cuts the slot's changes into numbered batches and keeps each batch's rows, so
-- that its file can be written again; the receiving server records the batches it applied. Both tables'
-- rows are written only by the batch functions; the kept rows are read only through them, since they copy
-- rows of every table of the publication.
SELECT Main.SP_AddRights('[[4023, 4022, "اضافه", 5], [4024, 4022, "حذف", 4],
    [4027, 4026, "اضافه", 5], [4028, 4026, "حذف", 4]]');

CREATE TABLE IF NOT EXISTS Rep.Tbl_BatchReceiver (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefReceiver integer NOT NULL,
    Ranking integer NOT NULL CHECK (Ranking > 0),
    UserID integer,
    Date varchar(10),
    Time varchar(10),
    -- The commit positions of the batch's first and last transactions on the sending server.
    MinLog pg_lsn NOT NULL,
    MaxLog pg_lsn NOT NULL CHECK (MaxLog >= MinLog),
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, RefReceiver, Ranking),
    FOREIGN KEY (Company, RefReceiver) REFERENCES Rep.Tbl_ServerReceiver (Company, RecNo)
);
COMMENT ON TABLE Rep.Tbl_BatchReceiver IS
    'On a sending server, the batches cut for an offline receiver row: number, who and when, the commit positions of the first and last transaction. Written by Rep.SP_MakeBatch and Rep.SP_DeleteBatch (rights 4023, 4024).';

CREATE TABLE IF NOT EXISTS Rep.Tbl_BatchReceiverRow (
    Company integer NOT NULL,
    RefBatch integer NOT NULL,
    Seq integer NOT NULL,
    -- The commit position of the change's transaction.
    Lsn pg_lsn NOT NULL,
    Kind char(1) NOT NULL CHECK (Kind IN ('I', 'U', 'D')),
    SchemaName varchar(63) NOT NULL,
    TableName varchar(63) NOT NULL,
    NewRow jsonb,
    OldRow jsonb,
    PRIMARY KEY (Company, RefBatch, Seq),
    FOREIGN KEY (Company, RefBatch) REFERENCES Rep.Tbl_BatchReceiver (Company, RecNo) ON DELETE CASCADE
);
COMMENT ON TABLE Rep.Tbl_BatchReceiverRow IS
    'The changes of a batch in commit order, each row''s columns as text. Read only through Rep.Fun_BatchFile.';

CREATE TABLE IF NOT EXISTS Rep.Tbl_BatchSender (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    RefSender integer NOT NULL,
    Ranking integer NOT NULL CHECK (Ranking > 0),
    UserID integer,
    Date varchar(10),
    Time varchar(10),
    MinLog pg_lsn NOT NULL,
    MaxLog pg_lsn NOT NULL CHECK (MaxLog >= MinLog),
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, RefSender, Ranking),
    FOREIGN KEY (Company, RefSender) REFERENCES Rep.Tbl_ServerSender (Company, RecNo)
);
COMMENT ON TABLE Rep.Tbl_BatchSender IS
    'On a receiving server, the batches of a sender row it applied, with the sending server''s commit positions. Written by Rep.SP_ApplyBatch and Rep.SP_DeleteBatch (rights 4027, 4028).';

GRANT SELECT ON Rep.Tbl_BatchReceiver, Rep.Tbl_BatchSender TO tarvanel_user;
SELECT Main.SP_ProtectTable('Rep', 'Tbl_BatchReceiver', 4023, 4023, 4024);
SELECT Main.SP_ProtectTable('Rep', 'Tbl_BatchReceiverRow', 4023, 4023, 4024);
SELECT Main.SP_ProtectTable('Rep', 'Tbl_BatchSender', 4027, 4027, 4028);
