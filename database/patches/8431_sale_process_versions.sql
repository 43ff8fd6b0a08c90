-- A sale process's record version: the process with its steps, so that another user's save of the process
-- or of its steps between a process window's read and its save refuses that save. Each step's users'
-- rights have a version of their own, named by process and form, so that the access window's save of one
-- step refuses rights another user saved for that step meanwhile, and no other's.
SELECT Main.SP_VersionRecords('sal.process', 'Sal.Tbl_DefineProcess', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('sal.process', 'Sal.Tbl_ProcessForm', ARRAY['RefProcess']);
SELECT Main.SP_VersionRecords('sal.processaccess', 'Sal.Tbl_ProcessForm', ARRAY['RefProcess', 'RefForm'], 'Company',
                              false);
SELECT Main.SP_VersionRecords('sal.processaccess', 'Sal.Tbl_ProcessAccess', ARRAY['RefProcess', 'RefForm']);
