-- Budget vouchers issued from forecast days: the voucher remembers the forecast kind it came from (1 sales,
-- 2 purchases, 5 resources, 6 uses, 7 share sales; its origin BuildID 3), and the forecast rows find their
-- voucher's mark by an index for the take-back.
ALTER TABLE dbo.Tbl_Bud_HeadDocumentAccounting
    ADD COLUMN IF NOT EXISTS ForecastKind smallint CHECK (ForecastKind BETWEEN 1 AND 7);
CREATE INDEX IF NOT EXISTS Tbl_Bud_SalObjectDetail_Advert
    ON dbo.Tbl_Bud_SalObjectDetail (Company, AdvertNo) WHERE AdvertNo IS NOT NULL;
CREATE INDEX IF NOT EXISTS Tbl_Bud_BuyObjectDetail_Advert
    ON dbo.Tbl_Bud_BuyObjectDetail (Company, AdvertNo) WHERE AdvertNo IS NOT NULL;
CREATE INDEX IF NOT EXISTS Tbl_Bud_RecoveryInstallMents_Advert
    ON dbo.Tbl_Bud_RecoveryInstallMents (Company, AdvertNo) WHERE AdvertNo IS NOT NULL;
CREATE INDEX IF NOT EXISTS Tbl_Bud_SalObjectDetail_Day ON dbo.Tbl_Bud_SalObjectDetail (Company, RNCalendar);
CREATE INDEX IF NOT EXISTS Tbl_Bud_BuyObjectDetail_Day ON dbo.Tbl_Bud_BuyObjectDetail (Company, RNCalendar);
