-- Budget vouchers issued from the salary and overhead forecast days (forecast kinds 3 and 4): the day rows
-- find their voucher's mark by an index for the take-back.
CREATE INDEX IF NOT EXISTS Tbl_Bud_EstimateSalaryFeeDetail_Advert
    ON dbo.Tbl_Bud_EstimateSalaryFeeDetail (Company, AdvertNo) WHERE AdvertNo IS NOT NULL;
CREATE INDEX IF NOT EXISTS Tbl_Bud_EstimateCostOverheadDetail_Advert
    ON dbo.Tbl_Bud_EstimateCostOverheadDetail (Company, AdvertNo) WHERE AdvertNo IS NOT NULL;
CREATE INDEX IF NOT EXISTS Tbl_Bud_EstimateSalaryFeeDetail_Day
    ON dbo.Tbl_Bud_EstimateSalaryFeeDetail (Company, RNCalendar);
CREATE INDEX IF NOT EXISTS Tbl_Bud_EstimateCostOverheadDetail_Day
    ON dbo.Tbl_Bud_EstimateCostOverheadDetail (Company, RNCalendar);
