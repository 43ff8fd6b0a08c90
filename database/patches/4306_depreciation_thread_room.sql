-- Every monthly run rewrites each running thread's book value and days: room left on the thread's page lets
-- the new version stay there without touching the thread's indexes.
ALTER TABLE Tbl_Ass_CalcThread SET (fillfactor = 70);
