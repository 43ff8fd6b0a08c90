-- Every fold drops the balances that came to nothing; these find them without reading all the company's
-- balances, which a review or turnover would otherwise pay for at each call.
CREATE INDEX IF NOT EXISTS Tbl_MonthBalance_Spent ON Acc.Tbl_MonthBalance (Company) WHERE Lines = 0;
CREATE INDEX IF NOT EXISTS Tbl_MonthDetailBalance_Spent ON Acc.Tbl_MonthDetailBalance (Company) WHERE Lines = 0;
