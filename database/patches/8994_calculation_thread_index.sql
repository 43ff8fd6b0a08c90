-- The calculation threads' changes found by their thread: without it every thread deleted (an asset's
-- depreciation deleted or run again) read all of the company's thread changes, so that deleting n threads
-- cost n times the company's rows.
CREATE INDEX Tbl_Ass_ModifyThread_Thread ON dbo.Tbl_Ass_ModifyThread (Company, RNThread);
