-- The shop settings of a company have a record version, named by the company, so that another user's save
-- between the settings window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('sal.shopsetting', 'Sal.Tbl_Store_Setting', ARRAY['Company'], 'Company', false);
