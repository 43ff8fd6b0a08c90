-- The service purchase posting marks every price row, document row and document again (the voucher, the
-- state), only in columns no index holds: room on each page lets the new row version stay beside the old
-- one, so no index is written again (as the warehouse's documents and stock card have).
ALTER TABLE Tbl_Buy_HeadDocument SET (fillfactor = 50);
ALTER TABLE Tbl_Buy_DetailDocument SET (fillfactor = 50);
ALTER TABLE Tbl_Buy_DetailPrice SET (fillfactor = 50);
