-- A person's bonus, years-of-service and leave rows (reserves and buy-backs of every month), so that another
-- user's run between the reserves window's read and its save refuses that person's row. The family is on
-- those tables only: the person's own row is written by the personnel file and by the runs' running totals,
-- so it names the record without moving its version.
INSERT INTO Main.Tbl_RecordFamily (Family, ParentTable, CompanyColumn, KeyColumns)
VALUES ('fee.reserves', 'dbo.tbl_fee_definepersonel', 'company', '{personelcode}');
SELECT Main.SP_VersionRecords('fee.reserves', 'dbo.Tbl_Fee_BuyTide', ARRAY['PersonelCode']);
SELECT Main.SP_VersionRecords('fee.reserves', 'dbo.Tbl_Fee_BuyYears', ARRAY['PersonelCode']);
SELECT Main.SP_VersionRecords('fee.reserves', 'dbo.Tbl_Fee_BuyVacation', ARRAY['PersonelCode']);
