-- The payslips and their items by company and payroll month: every reader of a month's payslips (the list,
-- the prints, the tax file, the posting's build, send and take-back) named only the company of their key
-- and read every month the company holds (a month posted with twelve held read 60,000 payslips and 120,000
-- items for 5,000 and 10,000).
CREATE INDEX Tbl_Fee_MonthFee_Month ON Tbl_Fee_MonthFee (Company, Year, Month);
CREATE INDEX Tbl_Fee_MonthFeeItems_Month ON Tbl_Fee_MonthFeeItems (Company, Year, Month);
