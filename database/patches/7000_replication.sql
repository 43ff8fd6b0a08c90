-- Replication between the servers of an organisation on PostgreSQL's own logical replication: the server
-- register with its key and voucher-reference ranges, publications and their tables, the receiver rows of
-- a sending server and the sender rows of a receiving one, the change register of held documents, and the
-- rights of the replication windows. Publications, slots and subscriptions are made only by the definer
-- functions under database/objects/replication and database/superuser/replication.

-- The server register. No password is kept: a receiving server reaches a sender through the replication
-- role named here and the database server's own password file.
ALTER TABLE Rep.Tbl_DefineServer
    ADD COLUMN IF NOT EXISTS ServerName varchar(100),
    ADD COLUMN IF NOT EXISTS PortNo integer NOT NULL DEFAULT 5432 CHECK (PortNo BETWEEN 1 AND 65535),
    ADD COLUMN IF NOT EXISTS UserName varchar(63),
    ADD COLUMN IF NOT EXISTS LowAdvertNo integer NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS HighAdvertNo integer NOT NULL DEFAULT 0;
-- Ranges are inclusive at both ends; a range of 0 is none (a server that creates nothing of its own yet).
-- Two servers of a company never share a key or a voucher reference number.
ALTER TABLE Rep.Tbl_DefineServer
    ADD CONSTRAINT CK_Rep_DefineServer_Code CHECK (ServerCode BETWEEN 1 AND 9999),
    ADD CONSTRAINT CK_Rep_DefineServer_Keys CHECK (LowID >= 0 AND HighID >= 0 AND (LowID = 0 OR HighID = 0 OR LowID <= HighID)),
    ADD CONSTRAINT CK_Rep_DefineServer_Adverts
        CHECK (LowAdvertNo >= 0 AND HighAdvertNo >= 0 AND (LowAdvertNo = 0 OR HighAdvertNo = 0 OR LowAdvertNo <= HighAdvertNo)),
    ADD CONSTRAINT UQ_Rep_DefineServer_Code UNIQUE (Company, ServerCode),
    ADD CONSTRAINT EX_Rep_DefineServer_Keys EXCLUDE USING gist
        (Company WITH =, int4range(LowID, HighID, '[]') WITH &&) WHERE (LowID > 0 AND HighID > 0),
    ADD CONSTRAINT EX_Rep_DefineServer_Adverts EXCLUDE USING gist
        (Company WITH =, int4range(LowAdvertNo, HighAdvertNo, '[]') WITH &&)
        WHERE (LowAdvertNo > 0 AND HighAdvertNo > 0);
CREATE UNIQUE INDEX IF NOT EXISTS UQ_Rep_DefineServer_Des
    ON Rep.Tbl_DefineServer (Company, replace(ServerDes, ' ', '')) WHERE ServerDes IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS UQ_Rep_DefineServer_Self ON Rep.Tbl_DefineServer (Company) WHERE Self = 1;
CREATE UNIQUE INDEX IF NOT EXISTS UQ_Rep_DefineServer_Source
    ON Rep.Tbl_DefineServer (Company) WHERE ServerSource = 1;
COMMENT ON TABLE Rep.Tbl_DefineServer IS
    'The servers of a replicated company: code, host (ServerName, PortNo), replication role, key range LowID..HighID and voucher reference range LowAdvertNo..HighAdvertNo, both inclusive and kept apart by exclusion constraints. Rights 4010-4012; a server in use keeps its identity (Rep.Trg_DefineServer_InUse).';

-- Publications: a PostgreSQL publication each, made when the publication is installed.
ALTER TABLE Rep.Tbl_DefinePublisher
    ADD COLUMN IF NOT EXISTS PublisherName varchar(50),
    ADD COLUMN IF NOT EXISTS PublisherNameEN varchar(50),
    ADD COLUMN IF NOT EXISTS IsActive smallint NOT NULL DEFAULT 1 CHECK (IsActive IN (0, 1)),
    ADD COLUMN IF NOT EXISTS SysActive smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS Install smallint NOT NULL DEFAULT 0 CHECK (Install IN (0, 1)),
    ADD COLUMN IF NOT EXISTS ListTitle text NOT NULL DEFAULT '';
ALTER TABLE Rep.Tbl_DefinePublisher
    ADD CONSTRAINT CK_Rep_DefinePublisher_Code CHECK (PublisherCode BETWEEN 1 AND 9999),
    ADD CONSTRAINT UQ_Rep_DefinePublisher_Code UNIQUE (Company, PublisherCode);

-- The data dictionary rows the publication presets name (which table is row 1008 is this installation's
-- own choice; rows 1 to 5, which every publication holds, are left to the installation); only tables
-- that exist are listed.
ALTER TABLE Main.Tbl_DicTable
    ADD COLUMN IF NOT EXISTS ShortName varchar(100),
    ADD COLUMN IF NOT EXISTS Title varchar(100);
INSERT INTO Main.Tbl_DicTable (RecNo, SchemaName, TableName, ShortName, Title)
SELECT d.RecNo, d.SchemaName, d.TableName, d.ShortName, d.Title
  FROM (VALUES
    (1002, 'dbo', 'Tbl_Acc_DefineGroup', 'AccGroup', 'گروه حساب'),
    (1003, 'dbo', 'Tbl_Acc_DefineTotal', 'AccTotal', 'حساب کل'),
    (1004, 'dbo', 'Tbl_Acc_DefineMoein', 'AccMoein', 'حساب معین'),
    (1008, 'dbo', 'Tbl_Acc_DefineFormal', 'AccFormal', 'حساب تفصیلی'),
    (1009, 'dbo', 'Tbl_Acc_DefineCostCenter', 'AccCostCenter', 'مرکز هزینه'),
    (1016, 'dbo', 'Tbl_Acc_DefineProject', 'AccProject', 'پروژه'),
    (1017, 'dbo', 'Tbl_Acc_DefineValuta', 'AccValuta', 'ارز'),
    (1021, 'dbo', 'Tbl_Acc_HeadDocumentAccounting', 'AccHead', 'سربرگ سند حسابداری'),
    (1023, 'dbo', 'Tbl_Acc_DetailDocumentAccounting', 'AccDetail', 'اقلام سند حسابداری'),
    (3002, 'Sal', 'Tbl_DefineCustomer', 'SalCustomer', 'مشتریان'),
    (3003, 'Sal', 'Tbl_DefineSeller', 'SalSeller', 'فروشندگان'),
    (3008, 'Sal', 'Tbl_HeadDocument', 'SalHead', 'سربرگ اسناد فروش'),
    (3009, 'Sal', 'Tbl_DetailDocument', 'SalDetail', 'اقلام اسناد فروش'),
    (3018, 'Sal', 'Tbl_DefineSaleCenter', 'SalSaleCenter', 'مراکز فروش'),
    (4001, 'dbo', 'Tbl_Clr_DefineCellar', 'ClrCellar', 'انبارها'),
    (4003, 'dbo', 'Tbl_Clr_DefineCellarKind', 'ClrCellarKind', 'انواع موجودی'),
    (4004, 'dbo', 'Tbl_Clr_GroupObject', 'ClrGroupObject', 'گروه کالا'),
    (4006, 'dbo', 'Tbl_Clr_DefineScruple', 'ClrScruple', 'واحد سنجش'),
    (4009, 'dbo', 'Tbl_Clr_DefineObject', 'ClrObject', 'کالا'),
    (4036, 'dbo', 'Tbl_Clr_HeadDocument', 'ClrHead', 'سربرگ اسناد انبار'),
    (4037, 'dbo', 'Tbl_Clr_DetailDocument', 'ClrDetail', 'اقلام اسناد انبار')
  ) AS d (RecNo, SchemaName, TableName, ShortName, Title)
 WHERE to_regclass(format('%I.%I', lower(d.SchemaName), lower(d.TableName))) IS NOT NULL
ON CONFLICT (RecNo) DO NOTHING;

-- The tables of each publication.
ALTER TABLE Rep.Tbl_TablePublisher
    ADD CONSTRAINT UQ_Rep_TablePublisher_Table UNIQUE (Company, RefPublisher, RefTable),
    ADD CONSTRAINT FK_Rep_TablePublisher_Publisher FOREIGN KEY (Company, RefPublisher)
        REFERENCES Rep.Tbl_DefinePublisher (Company, RecNo) ON DELETE CASCADE,
    ADD CONSTRAINT FK_Rep_TablePublisher_Table FOREIGN KEY (RefTable) REFERENCES Main.Tbl_DicTable (RecNo);

-- On the sending server: who receives which publication (its slot is named after the row).
CREATE TABLE IF NOT EXISTS Rep.Tbl_ServerReceiver (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    ServerCode smallint NOT NULL,
    DataBaseName varchar(63) NOT NULL CHECK (DataBaseName ~ '^[A-Za-z_][A-Za-z0-9_]*$'),
    PublisherCode smallint NOT NULL,
    ReadMaxLog integer NOT NULL DEFAULT 0,
    InstallJob smallint NOT NULL DEFAULT 0,
    -- 1 while the receiver is served by offline batches instead of the stream.
    Offline smallint NOT NULL DEFAULT 0 CHECK (Offline IN (0, 1)),
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, ServerCode, DataBaseName, PublisherCode),
    FOREIGN KEY (Company, ServerCode) REFERENCES Rep.Tbl_DefineServer (Company, ServerCode),
    FOREIGN KEY (Company, PublisherCode) REFERENCES Rep.Tbl_DefinePublisher (Company, PublisherCode)
);
COMMENT ON TABLE Rep.Tbl_ServerReceiver IS
    'On a sending server, the servers that receive a publication of its and their databases; each row has its own replication slot (Rep.Fun_SlotName). Rights 4018-4020.';

-- On the receiving server: from whom it receives (its subscription is named after the row). The schedule
-- enables and disables the subscription.
CREATE TABLE IF NOT EXISTS Rep.Tbl_ServerSender (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    ServerCode smallint NOT NULL,
    DataBaseName varchar(63) NOT NULL CHECK (DataBaseName ~ '^[A-Za-z_][A-Za-z0-9_]*$'),
    PublisherCode smallint NOT NULL,
    ReadMaxLog integer NOT NULL DEFAULT 0,
    InstallJob smallint NOT NULL DEFAULT 0,
    -- The schedule: every n days (ScheduleKind 1) or n weeks (2) from StartTime to EndTime of the day.
    ScheduleKind smallint NOT NULL DEFAULT 0 CHECK (ScheduleKind IN (0, 1, 2)),
    ScheduleEvery smallint NOT NULL DEFAULT 1 CHECK (ScheduleEvery BETWEEN 1 AND 100),
    StartDate date,
    StartTime time,
    EndTime time,
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, ServerCode, DataBaseName, PublisherCode),
    FOREIGN KEY (Company, ServerCode) REFERENCES Rep.Tbl_DefineServer (Company, ServerCode)
);
COMMENT ON TABLE Rep.Tbl_ServerSender IS
    'On a receiving server, the servers and publications it receives; each row is one subscription (Rep.Fun_SubscriptionName), made and dropped only by the superuser''s definer functions. Rights 8014-8016 (schedule 8033-8034).';

-- Held documents: StatusSend 2 keeps a document back from the stream until it is released (0). The
-- header and its lines carry the state themselves, since a publication's row filter sees only its own row;
-- the register keeps who held and released what.
CREATE TABLE IF NOT EXISTS Rep.Tbl_LogChangeTable (
    Company integer NOT NULL,
    TableName varchar(200) NOT NULL,
    RecNo integer NOT NULL,
    ServerCode smallint NOT NULL DEFAULT 0,
    Row integer NOT NULL DEFAULT 0,
    StatusSend smallint NOT NULL DEFAULT 0 CHECK (StatusSend IN (0, 2)),
    ChangeDate timestamp(3) NOT NULL DEFAULT localtimestamp,
    UserID integer,
    PRIMARY KEY (Company, TableName, RecNo)
);
COMMENT ON TABLE Rep.Tbl_LogChangeTable IS
    'Documents held back from replication (StatusSend 2) or released (0); written only by Rep.SP_SetSendStatus, which writes the state on the header and its lines with it.';
ALTER TABLE Tbl_Clr_HeadDocument ADD COLUMN IF NOT EXISTS StatusSend smallint NOT NULL DEFAULT 0;
ALTER TABLE Tbl_Clr_DetailDocument ADD COLUMN IF NOT EXISTS StatusSend smallint NOT NULL DEFAULT 0;
-- The publication's row filter reads StatusSend on updates and deletes: the whole old row is logged.
ALTER TABLE Tbl_Clr_HeadDocument REPLICA IDENTITY FULL;
ALTER TABLE Tbl_Clr_DetailDocument REPLICA IDENTITY FULL;

-- Server access rules, one per server and node of the form tree.
CREATE TABLE IF NOT EXISTS Rep.Tbl_DefineAcceessServer (
    RecNo integer NOT NULL,
    Company integer NOT NULL,
    Parent integer NOT NULL DEFAULT 0,
    Code varchar(20),
    Name varchar(100),
    Router varchar(500),
    RefRecNo smallint NOT NULL,
    AccessType smallint NOT NULL DEFAULT 0 CHECK (AccessType BETWEEN 0 AND 6),
    FormType integer NOT NULL DEFAULT 0,
    RowFormType integer NOT NULL DEFAULT 1,
    ChangeSend smallint NOT NULL DEFAULT 1 CHECK (ChangeSend IN (0, 1)),
    PRIMARY KEY (Company, RecNo)
);

-- Rights of the replication windows.
SELECT Main.SP_AddRights('[[4000, -8, "تنظیمات", null],
    [4001, 4000, "مديريت سيستم انتشار", null], [4002, 4001, "اضافه", 5], [4003, 4001, "ويرايش", 4],
    [4004, 4001, "حذف", 4], [4005, 4001, "اطلاعات پایه", null], [4006, 4005, "ويرايش", 4],
    [4007, 4001, "نصب سیستم", 4], [4008, 4001, "حذف سیستم", 4],
    [4009, 4000, "سرورهاي انتشار", null], [4010, 4009, "اضافه", 5], [4011, 4009, "ويرايش", 4],
    [4012, 4009, "حذف", 4], [4029, 4009, "دسترسی سرور", null], [4030, 4029, "ويرايش", 4],
    [4017, 4000, "گيرنده اطلاعات", null], [4018, 4017, "اضافه", 5], [4019, 4017, "ويرايش", 4],
    [4020, 4017, "حذف", 4],
    [8013, 4000, "فرستنده اطلاعات", null], [8014, 8013, "اضافه", 5], [8015, 8013, "ويرايش", 4],
    [8016, 8013, "حذف", 4],
    [4025, -8, "انتشار اتوماتيک", null], [4031, 4025, "زمانبندي ارسال اطلاعات", null],
    [8033, 4025, "زمانبندي اجراي اطلاعات دريافتي", null], [8034, 8033, "ويرايش", 4],
    [4035, -8, "انتشار دستي", null], [4036, 4035, "ارسال اطلاعات", null],
    [8037, 4035, "اجراي اطلاعات دريافتي", null], [8038, 8037, "اجرا", 4],
    [4021, -8, "انتشار بچ", null], [4022, 4021, "ايجاد و ارسال بچ", null], [4026, 4021, "دريافت بچ", null],
    [4038, -8, "مقايسه داده ها", null], [4039, 4038, "مقايسه داده ها", null],
    [4040, 4035, "ارسال سند نگه داشته", 4]]');

-- Users write the register, publications and their tables and the receiver and sender rows under these
-- rights; the subscriptions, slots and publications themselves only the definer functions make.
GRANT SELECT, INSERT, UPDATE, DELETE
    ON Rep.Tbl_DefineServer, Rep.Tbl_DefinePublisher, Rep.Tbl_TablePublisher, Rep.Tbl_ServerReceiver,
       Rep.Tbl_ServerSender
    TO tarvanel_user;
GRANT SELECT ON Rep.Tbl_LogChangeTable, Rep.Tbl_DefineAcceessServer, Main.Tbl_DicTable TO tarvanel_user;
GRANT USAGE ON SCHEMA Rep TO tarvanel_user;
SELECT Main.SP_ProtectTable('Rep', 'Tbl_DefineServer', 4010, 4011, 4012);
SELECT Main.SP_ProtectTable('Rep', 'Tbl_DefinePublisher', 4002, 4003, 4004);
SELECT Main.SP_ProtectTable('Rep', 'Tbl_TablePublisher', 4006, 4006, 4006);
SELECT Main.SP_ProtectTable('Rep', 'Tbl_ServerReceiver', 4018, 4019, 4020);
SELECT Main.SP_ProtectTable('Rep', 'Tbl_ServerSender', 8014, 8015, 8016);
SELECT Main.SP_ProtectTable('Rep', 'Tbl_LogChangeTable', NULL, NULL, NULL);
SELECT Main.SP_ProtectTable('Rep', 'Tbl_DefineAcceessServer', NULL, NULL, NULL);

-- Item groups have no key of their own: the receiving server finds a changed row by all of its columns.
ALTER TABLE Tbl_Clr_GroupObject REPLICA IDENTITY FULL;

-- A new installation's company has the replication menu; replication itself starts only once the company
-- names its active current server.
ALTER TABLE Main.Tbl_System ALTER COLUMN ShowReplication SET DEFAULT 1;
