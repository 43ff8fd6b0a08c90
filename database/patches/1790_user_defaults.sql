-- The header values a user's new sale documents of one form start with: one row per (user, form, process),
-- process 0 standing for every process of the form. Written only through Sal.SP_SaveDefaultUserInfo and
-- Sal.SP_DeleteDefaultUserInfo (rights 3150-3152 under the menu item 3149); what a row names is checked for
-- every writer by Sal.Trg_Sal_DefaultUserInfo_Rules. Users' roles read their own company's rows.
CREATE TABLE IF NOT EXISTS Sal.Tbl_DefaultUserInfo (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefUser integer NOT NULL,
    RefForm integer NOT NULL,
    RefProcess integer NOT NULL DEFAULT 0,
    RefSaleCenter integer,
    RefSaleMethod integer,
    RefDeliverySite integer,
    IndexRcptMethod smallint NOT NULL DEFAULT 0,
    CellarCode varchar(30),
    RefCustomer integer,
    IsPreTot smallint NOT NULL DEFAULT 0,
    IsAutoStock smallint NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT Tbl_DefaultUserInfo_Values CHECK (RefProcess >= 0 AND IndexRcptMethod BETWEEN 0 AND 2
                                                 AND IsPreTot IN (0, 1) AND IsAutoStock IN (0, 1))
);
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DefaultUserInfo_Unique
    ON Sal.Tbl_DefaultUserInfo (Company, RefUser, RefForm, RefProcess);

SELECT Main.SP_AddRights('[[3150, 3149, "اضافه", 5], [3151, 3149, "ويرايش", 4], [3152, 3149, "حذف", 4]]');

-- Users' roles read their company's rows (the key counter needs that too) and write none directly.
GRANT SELECT ON Sal.Tbl_DefaultUserInfo TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Sal.Tbl_DefaultUserInfo FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('Sal', 'Tbl_DefaultUserInfo', 3150, 3151, 3152, 'Company', true);

COMMENT ON TABLE Sal.Tbl_DefaultUserInfo IS
    'Users'' default header values of sale documents per (user, form, process; 0 every process). Written by Sal.SP_SaveDefaultUserInfo and Sal.SP_DeleteDefaultUserInfo, read through Sal.Fun_DefaultUserInfoList and Sal.Fun_UserDefaults; rules in Sal.Trg_Sal_DefaultUserInfo_Rules.';
