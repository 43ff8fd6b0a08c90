-- Renumbering of a fiscal year's vouchers. Other modules keep a voucher's reference number (AdvertNo) as its
-- identity; each table that does so is a row of Acc.Tbl_AdvertNoReferences (added by the patch that
-- creates the table), and renumbering rewrites those columns in the same transaction as the vouchers.
CREATE TABLE IF NOT EXISTS Acc.Tbl_AdvertNoReferences (
    SchemaName varchar(128) NOT NULL,
    TableName varchar(128) NOT NULL,
    CompanyColumn varchar(128) NOT NULL,
    YearColumn varchar(128) NOT NULL,
    ReferenceColumn varchar(128) NOT NULL,
    PRIMARY KEY (SchemaName, TableName, ReferenceColumn)
);
GRANT SELECT ON Acc.Tbl_AdvertNoReferences TO tarvanel_user;

-- The renumbering right, held by each company's first administrator.
SELECT Main.SP_AddRights('[[459, 454, "شماره گذاری", 4]]');

-- The texts of the renumbering, in the numbered message table.
INSERT INTO Tbl_Main_FixedPhrasesAndMessages (RowID, MessagesName) VALUES
    (38, 'اسناد سال مالی جاری شماره گذاری می شوند. آیا اطمینان دارید؟'),
    (39, 'کاربر دیگری در حال شماره گذاری یا ثبت اسناد می باشد، لطفا بعدا سعی کنید.'),
    (40, 'شماره گذاری اسناد با موفقیت انجام شد.'),
    (41, 'شماره سند'),
    (42, 'شماره عطف'),
    (43, 'تاریخ سند'),
    (44, 'سند یادداشت یا موقت در تاریخ آخرین سند بررسی شده یا دائمی وجود دارد و شماره گذاری انجام نشد:'),
    (45, 'تا تاریخ آخرین سند بررسی شده یا دائمی، سند یادداشت یا موقت وجود دارد و شماره گذاری انجام نشد.')
ON CONFLICT (RowID) DO NOTHING;
