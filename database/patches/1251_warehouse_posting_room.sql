-- Pricing and posting change every stock-card row and document row again and again, only in columns no
-- index holds (the value, the voucher, the state): room on each page lets the new row version stay beside
-- the old one, so no index is written again. Without it each such update moves the row to another page,
-- which costs the same room in the end.
ALTER TABLE Tbl_Clr_CardexObject SET (fillfactor = 50);
ALTER TABLE Tbl_Clr_DetailDocument SET (fillfactor = 50);
ALTER TABLE Tbl_Clr_HeadDocument SET (fillfactor = 50);
