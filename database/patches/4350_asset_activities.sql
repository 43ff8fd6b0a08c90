-- Spreading an asset's depreciation over activities: the activities each cost centre's assets work for,
-- each asset's yearly capacity, the activity that takes what the time sheet leaves, and the monthly
-- time sheet of the assets. The chart keeps a cost centre or activity these name (its use check reads
-- them), so they carry no foreign key of their own to the chart's tables.

CREATE TABLE Tbl_Ass_CostCenterProject (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefCostCenter integer NOT NULL,
    RefProject integer NOT NULL,
    PRIMARY KEY (Company, RecNo)
);
CREATE UNIQUE INDEX Tbl_Ass_CostCenterProject_Link ON Tbl_Ass_CostCenterProject (Company, RefCostCenter, RefProject);

-- At most one estimate an asset: hours on the time basis, a quantity in a unit on the quantity basis.
CREATE TABLE Tbl_Ass_CapacityEstimation (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefAsset integer NOT NULL,
    IndexCapacity smallint NOT NULL CHECK (IndexCapacity BETWEEN 1 AND 4),
    IsBase smallint NOT NULL DEFAULT 1 CHECK (IsBase IN (0, 1)),
    Hour integer,
    Qty numeric(19, 4),
    RefScruple integer,
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_Ass_CapacityEstimation_Asset FOREIGN KEY (Company, RefAsset)
        REFERENCES Tbl_Ass_DetailAsset (Company, DRecNo) ON DELETE CASCADE,
    CONSTRAINT Tbl_Ass_CapacityEstimation_Basis CHECK (
        (IsBase = 1 AND Hour > 0 AND Qty IS NULL AND RefScruple IS NULL)
        OR (IsBase = 0 AND Hour IS NULL AND Qty > 0 AND Qty = trunc(Qty) AND RefScruple IS NOT NULL))
);
CREATE UNIQUE INDEX Tbl_Ass_CapacityEstimation_Asset ON Tbl_Ass_CapacityEstimation (Company, RefAsset);

-- One row a company.
CREATE TABLE Tbl_Ass_NotAbsorb (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefProject integer,
    PRIMARY KEY (Company, RecNo)
);
CREATE UNIQUE INDEX Tbl_Ass_NotAbsorb_Company ON Tbl_Ass_NotAbsorb (Company);

-- Hours or quantities of an asset's month per cost centre and activity; a row only while its value is not 0.
CREATE TABLE Tbl_Ass_TimeSheet (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefAsset integer NOT NULL,
    RefCostCenter integer NOT NULL,
    RefProject integer NOT NULL,
    Year integer NOT NULL,
    Month integer NOT NULL CHECK (Month BETWEEN 1 AND 12),
    Value numeric(19, 4) NOT NULL CHECK (Value > 0),
    PRIMARY KEY (Company, RecNo),
    CONSTRAINT FK_Tbl_Ass_TimeSheet_Asset FOREIGN KEY (Company, RefAsset)
        REFERENCES Tbl_Ass_DetailAsset (Company, DRecNo) ON DELETE CASCADE
);
CREATE UNIQUE INDEX Tbl_Ass_TimeSheet_Line ON Tbl_Ass_TimeSheet (Company, RefAsset, RefCostCenter, RefProject, Year, Month);
CREATE INDEX Tbl_Ass_TimeSheet_Month ON Tbl_Ass_TimeSheet (Company, Year, Month);

SELECT Main.SP_AddRights('[[3640, 3639, "ويرايش", 4], [3642, 3641, "ويرايش", 4], [3643, 3641, "حذف", 4],
    [3645, 3644, "ويرايش", 4], [3647, 3646, "ويرايش", 4], [3648, 3646, "حذف", 4]]'::jsonb);

-- Links, estimates and the unabsorbed activity are written by users under the windows' rights; the time
-- sheet only by dbo.SP_Ass_SaveTimeSheet and dbo.SP_Ass_DeleteTimeSheet, which ask theirs and refuse a
-- month whose depreciation is posted.
GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Ass_CostCenterProject, Tbl_Ass_CapacityEstimation,
    Tbl_Ass_NotAbsorb TO tarvanel_user;
GRANT SELECT ON Tbl_Ass_TimeSheet TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Ass_TimeSheet FROM tarvanel_user, PUBLIC;
REVOKE TRUNCATE ON Tbl_Ass_CostCenterProject, Tbl_Ass_CapacityEstimation, Tbl_Ass_NotAbsorb
    FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_CostCenterProject', 3640, 3640, 3640, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_CapacityEstimation', 3642, 3642, 3643, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_NotAbsorb', 3645, 3645, 3645, 'Company', true);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Ass_TimeSheet', 3647, 3647, NULL, 'Company', true);

COMMENT ON TABLE Tbl_Ass_CostCenterProject IS
    'The activities a cost centre''s assets work for. Written by users with right 3640 (TForm_Ass_CostCenterProject).';
COMMENT ON TABLE Tbl_Ass_CapacityEstimation IS
    'Yearly capacity of an asset, hours or a quantity in a unit. Written by users with rights 3642 and 3643; an estimate with time-sheet rows stays (dbo.Trg_Ass_CapacityInUse).';
COMMENT ON TABLE Tbl_Ass_NotAbsorb IS
    'The company''s activity for the depreciation its assets'' time sheets leave. Written by users with right 3645.';
COMMENT ON TABLE Tbl_Ass_TimeSheet IS
    'Monthly hours or quantities of an asset per cost centre and activity. Written by dbo.SP_Ass_SaveTimeSheet (right 3647) and dbo.SP_Ass_DeleteTimeSheet (3648).';
