-- The locked factor rows of sale documents, by company and row: a save asks whether the rows it writes
-- carry a locked factor (their parameters and gifts then stay), and locked rows are few. Without it the
-- question took whichever index begins with the company, and for a company the statistics had not seen
-- (a new company, or its rows written since the last analyse) read all of the company's factor rows at
-- every save: 60,000 of them after 600 invoices of 50 rows.
CREATE INDEX IF NOT EXISTS Tbl_DetailBelong_Locked ON Sal.Tbl_DetailBelong (Company, RefDRecNo) WHERE IsLock = 1;
