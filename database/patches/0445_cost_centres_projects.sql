-- Cost centres (detail kind 4) and projects (detail kind 5) with their windows' rights, the columns the
-- persons' workbook import writes, the group membership table, and indexes on every column the use checks
-- probe.
CREATE TABLE IF NOT EXISTS Tbl_Acc_DefineCostCenter (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
ALTER TABLE Tbl_Acc_DefineCostCenter
    ADD COLUMN IF NOT EXISTS CodeCostCenter varchar(30),
    ADD COLUMN IF NOT EXISTS NameCostCenter varchar(100),
    ADD COLUMN IF NOT EXISTS NameCostCenterEN varchar(50),
    ADD COLUMN IF NOT EXISTS IndexTypeCostCenter smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IndexTypeTask smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RNGroupFormal integer,
    ADD COLUMN IF NOT EXISTS StateFormal smallint NOT NULL DEFAULT 4,
    ADD COLUMN IF NOT EXISTS RefMaster integer;
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineCostCenter_Code ON Tbl_Acc_DefineCostCenter (Company, CodeCostCenter);

ALTER TABLE Tbl_Acc_DefineProject
    ADD COLUMN IF NOT EXISTS NameLatin varchar(50),
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS RNGroupFormal integer,
    ADD COLUMN IF NOT EXISTS StateFormal smallint NOT NULL DEFAULT 5,
    ADD COLUMN IF NOT EXISTS RefMaster integer;
CREATE INDEX IF NOT EXISTS Tbl_Acc_DefineProject_Code ON Tbl_Acc_DefineProject (Company, CodeProject);

-- What the persons' workbook import writes.
ALTER TABLE Tbl_Acc_DefinePersona
    ADD COLUMN IF NOT EXISTS Caption varchar(50),
    ADD COLUMN IF NOT EXISTS LatinCaption varchar(50),
    ADD COLUMN IF NOT EXISTS LatinNamePersona varchar(50),
    ADD COLUMN IF NOT EXISTS LatinFamilyPersona varchar(50),
    ADD COLUMN IF NOT EXISTS Address varchar(300),
    ADD COLUMN IF NOT EXISTS PostalCode varchar(10),
    ADD COLUMN IF NOT EXISTS NationalCode varchar(12),
    ADD COLUMN IF NOT EXISTS CodeEconomic varchar(14),
    ADD COLUMN IF NOT EXISTS Tel varchar(50),
    ADD COLUMN IF NOT EXISTS Mobile varchar(50),
    ADD COLUMN IF NOT EXISTS EMail varchar(50),
    ADD COLUMN IF NOT EXISTS AccountNumber varchar(50),
    ADD COLUMN IF NOT EXISTS Active smallint NOT NULL DEFAULT 1,
    ADD COLUMN IF NOT EXISTS TTMS_Ostan varchar(10),
    ADD COLUMN IF NOT EXISTS TTMS_Shahr varchar(10),
    ADD COLUMN IF NOT EXISTS RNGroupFormal integer,
    ADD COLUMN IF NOT EXISTS StateFormal smallint NOT NULL DEFAULT 2,
    ADD COLUMN IF NOT EXISTS RefMaster integer;

ALTER TABLE Tbl_Acc_DefineGroupFormal
    ADD COLUMN IF NOT EXISTS Name varchar(100),
    ADD COLUMN IF NOT EXISTS Parent integer,
    ADD COLUMN IF NOT EXISTS FormalType integer;

-- One row per membership of a detail account in a group; the kind column of the member is filled.
CREATE TABLE IF NOT EXISTS Tbl_Acc_GroupFormal (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RNGroupFormal integer,
    RNOther integer,
    RNPersona integer,
    RNCompany integer,
    RNCostcenter integer,
    RNProject integer,
    RNCredibility integer,
    RNAccountBank integer,
    RNValuta integer,
    RNCellar integer,
    RNAsset integer,
    RNCash integer,
    RNSaleGroupObject integer,
    RNSaleGroupCustomer integer,
    RNFormal integer,
    PRIMARY KEY (Company, RecNo)
);


-- The use checks probe these columns by key; tables of later modules get theirs when they are made.
DO $$
DECLARE
    v_probe text[];
BEGIN
    FOREACH v_probe SLICE 1 IN ARRAY ARRAY[
        ['sal', 'tbl_headdocument', 'refcostcenter'], ['sal', 'tbl_headdocument', 'refproject'],
        ['sal', 'tbl_detaildocument', 'drefproject'], ['sal', 'tbl_definetreaty', 'refproject'],
        ['dbo', 'tbl_fee_costcenterproject', 'rncostcenter'], ['dbo', 'tbl_fee_detailcostproject', 'rncostcenter'],
        ['dbo', 'tbl_fee_detailcostproject', 'rnproject'], ['dbo', 'tbl_fee_fiatmaster', 'rncostcenter'],
        ['dbo', 'tbl_fee_settingfee', 'rnproject'],
        ['dbo', 'tbl_clr_detaildocument', 'rndcostcenter'], ['dbo', 'tbl_clr_detaildocument', 'rndproject'],
        ['dbo', 'tbl_clr_headdocument', 'rncostcenter'], ['dbo', 'tbl_clr_headdocument', 'rnproject'],
        ['dbo', 'tbl_clr_headdocument', 'rncellar'], ['dbo', 'tbl_clr_wastermoein', 'rncostcenter'],
        ['dbo', 'tbl_clr_wastermoein', 'rnproject'], ['clr', 'tbl_headorderbuy', 'refcostcenter'],
        ['clr', 'tbl_headorderbuy', 'refproject'], ['clr', 'tbl_headautodocument', 'refcostcenter'],
        ['clr', 'tbl_headautodocument', 'refproject'], ['clr', 'tbl_detailorderbuy', 'drefcostcenter'],
        ['clr', 'tbl_detailorderbuy', 'drefproject'], ['dbo', 'tbl_exr_detailaccounting', 'rncostcenter'],
        ['dbo', 'tbl_exr_detailaccounting', 'rnproject'], ['dbo', 'tbl_ass_assetmodify', 'rncostcenter'],
        ['dbo', 'tbl_ass_assetmodify', 'rnproject'], ['dbo', 'tbl_ass_timesheet', 'refcostcenter'],
        ['dbo', 'tbl_ass_timesheet', 'refproject'], ['dbo', 'tbl_ass_costcenterproject', 'refcostcenter'],
        ['dbo', 'tbl_ass_costcenterproject', 'refproject'], ['dbo', 'tbl_ass_detailasset', 'accrncostcenter'],
        ['dbo', 'tbl_ass_detailasset', 'accrnproject'], ['dbo', 'tbl_ass_headexport', 'accrncostcenter'],
        ['dbo', 'tbl_ass_headexport', 'accrnproject'], ['dbo', 'tbl_ass_headmodify', 'nrncostcenter'],
        ['dbo', 'tbl_ass_headmodify', 'accrncostcenter'], ['dbo', 'tbl_ass_headmodify', 'nrnproject'],
        ['dbo', 'tbl_ass_headmodify', 'accrnproject'], ['dbo', 'tbl_ass_placecostcenter', 'rncostcenter'],
        ['dbo', 'tbl_ass_notabsorb', 'refproject'], ['acc', 'tbl_detaildocument', 'rncostcenter'],
        ['acc', 'tbl_detaildocument', 'rnproject'], ['dbo', 'tbl_acc_groupformal', 'rncostcenter'],
        ['dbo', 'tbl_acc_groupformal', 'rnproject']]
    LOOP
        IF EXISTS (SELECT 1 FROM information_schema.columns
                    WHERE table_schema = v_probe[1] AND table_name = v_probe[2] AND column_name = v_probe[3]
                      AND table_schema || '.' || table_name IN (SELECT schemaname || '.' || tablename FROM pg_tables))
           AND EXISTS (SELECT 1 FROM information_schema.columns
                        WHERE table_schema = v_probe[1] AND table_name = v_probe[2] AND column_name = 'company') THEN
            EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON %I.%I (company, %I)',
                           left(v_probe[2] || '_' || v_probe[3] || '_use', 63), v_probe[1], v_probe[2], v_probe[3]);
        END IF;
    END LOOP;
END $$;

-- Rights of the two windows: new, change, delete and the active switch.
SELECT Main.SP_AddRights('[[421, 420, "ايجاد", 5], [422, 420, "ويرايش", 4], [423, 420, "حذف", 4],
                           [424, 420, "فعال/غیرفعال", 4], [426, 425, "ايجاد", 5], [427, 425, "ويرايش", 4],
                           [428, 425, "حذف", 4], [429, 425, "فعال/غیرفعال", 4]]');

GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Acc_DefineCostCenter, Tbl_Acc_DefineProject TO tarvanel_user;
GRANT SELECT ON Tbl_Acc_GroupFormal, Tbl_Acc_DefinePersona TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Acc_DefineCostCenter', 421, 422, 423);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Acc_DefineProject', 426, 427, 428);
