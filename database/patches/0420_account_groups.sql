-- Account groups: the code and title rules every writer meets (the length check against the company's
-- setting is the trigger of objects/accounting/dbo.Trg_Acc_DefineGroup.sql), general accounts tied to their group by key so
-- a group still referred to cannot be deleted, and the rights of the group window.
ALTER TABLE Tbl_Acc_DefineGroup
    ALTER COLUMN CodeGroup SET NOT NULL,
    ALTER COLUMN NameGroup SET NOT NULL,
    ADD CONSTRAINT Tbl_Acc_DefineGroup_CodeDigits CHECK (CodeGroup ~ '^[0-9]+$'),
    ADD CONSTRAINT Tbl_Acc_DefineGroup_NameGiven CHECK (btrim(NameGroup) <> ''),
    ADD CONSTRAINT Tbl_Acc_DefineGroup_Type CHECK (TypeAccount IN (0, 1, 2)),
    ADD CONSTRAINT Tbl_Acc_DefineGroup_Code UNIQUE (Company, CodeGroup),
    ADD CONSTRAINT Tbl_Acc_DefineGroup_Name UNIQUE (Company, NameGroup);

SELECT Main.SP_AddRights('[[402, 401, "ايجاد", 5], [403, 401, "ويرايش", 4], [404, 401, "حذف", 4],
                           [445, 444, "ايجاد", 5], [446, 444, "ويرايش", 4], [447, 444, "حذف", 4]]');

GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Acc_DefineGroup TO tarvanel_user;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Acc_DefineGroup', 402, 403, 404);
