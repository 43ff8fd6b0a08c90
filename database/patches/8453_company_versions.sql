-- A group company's record version: its row with its module switches, so that another administrator's
-- save of either between the company tree's or the settings window's read and its save refuses that
-- save. A company's own id is its company column: the tree reads the versions of its companies through
-- dbo.Fun_Arm_CompanyVersion.
SELECT Main.SP_VersionRecords('arm.company', 'dbo.Tbl_Main_DefineCompany', ARRAY['CompanyID'], 'CompanyID', false);
SELECT Main.SP_VersionRecords('arm.company', 'Main.Tbl_System', ARRAY['Company']);
