-- The date a payment was paid by its method (the payment-method report, dbo.SP_Fee_UpdatePayType): kept
-- beside the run's own pay date, which names the payroll voucher's document and stays as calculated.
ALTER TABLE Tbl_Fee_MonthFee ADD COLUMN PayTypeDate varchar(10);
ALTER TABLE Tbl_Fee_DetailExtendedPay ADD COLUMN PayTypeDate varchar(10);
ALTER TABLE Tbl_Fee_BuyTide ADD COLUMN PayTypeDate varchar(10);
ALTER TABLE Tbl_Fee_BuyYears ADD COLUMN PayTypeDate varchar(10);
ALTER TABLE Tbl_Fee_BuyVacation ADD COLUMN PayTypeDate varchar(10);
