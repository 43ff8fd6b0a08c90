-- The account turnover's rows are made again by every run of the window and read only by its pages: kept
-- unlogged, a run writes no journal for them (a restart of the server empties them, and the next run
-- fills them again).
ALTER TABLE Tbl_Acc_TempAccountCircuit SET UNLOGGED;
