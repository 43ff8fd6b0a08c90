-- The asset change documents: plaque changes (3540), changes of depreciation rate and method (3541) and
-- internal transfers (3542), on the change headers, their rows and one new state row per asset; what a rate
-- change did to each depreciation thread, so that deleting it gives the thread back exactly.

CREATE TABLE Tbl_Ass_ModifyThread (
    Company integer NOT NULL,
    RefModify integer NOT NULL,
    RNThread integer NOT NULL,
    CompleteDay integer NOT NULL,
    DaysRemain integer NOT NULL,
    PRIMARY KEY (Company, RefModify, RNThread),
    CONSTRAINT FK_Tbl_Ass_ModifyThread_Head FOREIGN KEY (Company, RefModify)
        REFERENCES Tbl_Ass_HeadModify (Company, RecNo) ON DELETE CASCADE,
    CONSTRAINT FK_Tbl_Ass_ModifyThread_Thread FOREIGN KEY (Company, RNThread)
        REFERENCES Tbl_Ass_CalcThread (Company, RecNo) ON DELETE CASCADE
);
CREATE INDEX Tbl_Ass_AssetModify_Change ON Tbl_Ass_AssetModify (Company, RefModify);
ALTER TABLE Tbl_Ass_HeadModify
    ADD CONSTRAINT Tbl_Ass_HeadModify_Kind CHECK (IndexDocument IN (3540, 3541, 3542, 3543));

SELECT Main.SP_AddRights('[[3566, 3565, "ايجاد", 5], [3567, 3565, "ويرايش", 4], [3568, 3565, "حذف", 4],
    [3570, 3569, "ايجاد", 5], [3571, 3569, "ويرايش", 4], [3572, 3569, "حذف", 4],
    [3574, 3573, "ايجاد", 5], [3575, 3573, "ويرايش", 4], [3576, 3573, "حذف", 4]]'::jsonb);

GRANT SELECT ON Tbl_Ass_ModifyThread TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Ass_ModifyThread FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_ModifyThread', NULL, NULL, NULL, 'Company', true);

COMMENT ON TABLE Tbl_Ass_HeadModify IS
    'Asset changes: 3540 plaque changes, 3541 rate and method changes, 3542 internal transfers, written by dbo.SP_Ass_SaveChange and dbo.SP_Ass_DeleteChange under their kinds'' rights; 3543 price changes, written by dbo.SP_Ass_SavePriceChange and dbo.SP_Ass_DeletePriceChange under rights 3578-3580.';
COMMENT ON TABLE Tbl_Ass_ModifyThread IS
    'The life a rate and method change found on each depreciation thread it changed. Written by dbo.SP_Ass_SaveChange and dbo.SP_Ass_DeleteChange.';
