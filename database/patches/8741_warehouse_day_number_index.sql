-- A warehouse document's day sequence number is looked for by company, year, date and number
-- (Clr.Fun_NextDayNo's claim, Clr.Trg_Clr_DayNoClaimed's check at the commit). With the date index alone the
-- plan those functions keep after their fifth call read the whole header table, every company's, for each
-- look-up: 12-18 ms twice a save once another company held 100,000 documents. The date index takes the number
-- as its last column, so the look-up is one index probe and the date's other look-ups keep their index.
DROP INDEX dbo.Tbl_Clr_HeadDocument_Date;
CREATE INDEX Tbl_Clr_HeadDocument_Date ON dbo.Tbl_Clr_HeadDocument (Company, FiscalYear, DocumentDate, DayNo);
