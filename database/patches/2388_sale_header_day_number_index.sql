-- A sale document's day number is the next of its form, process, year and date, taken under that day's
-- lock at every save: read through an index that ends with the day number, the largest is one probe,
-- where the form and date index read every document of the day (a shop's day of a thousand invoices at
-- every save).
CREATE INDEX IF NOT EXISTS Tbl_HeadDocument_DayNo
    ON Sal.Tbl_HeadDocument (Company, RefForm, RefProcess, FiscalYear, (DocumentDate COLLATE "C"), DayNo);
