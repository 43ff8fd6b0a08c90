-- The year-end bonus and the years-of-service and leave reserves and buy-backs: the columns their windows
-- store (amounts, tax, decree, pay date, payment method, voucher number). A row is written only by
-- dbo.SP_Fee_SaveReserves and dbo.SP_Fee_DeleteReserve, which keep a row's payment method and voucher
-- number; the payment method alone by dbo.SP_Fee_PayTypeSet; the voucher number by posting.

ALTER TABLE Tbl_Fee_BuyTide
    ADD COLUMN CalculateType smallint NOT NULL DEFAULT 0 CHECK (CalculateType IN (0, 1, 2)),
    ADD COLUMN BuyTide numeric NOT NULL DEFAULT 0,
    ADD COLUMN Price numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN ContainTax numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN PriceTax numeric(19,4) NOT NULL DEFAULT 0 CHECK (PriceTax >= 0),
    ADD COLUMN Pay numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN Exemption numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN CentTax numeric NOT NULL DEFAULT 0 CHECK (CentTax BETWEEN 0 AND 100),
    ADD COLUMN TaxTable smallint NOT NULL DEFAULT 0 CHECK (TaxTable IN (-1, 0)),
    ADD COLUMN AdvertNo integer NOT NULL DEFAULT 0,
    ADD COLUMN FiatCode integer,
    ADD COLUMN EmployeeCode integer,
    ADD COLUMN CodeInsurance integer,
    ADD COLUMN PayDate varchar(10),
    ADD COLUMN PayType smallint NOT NULL DEFAULT 0 CHECK (PayType BETWEEN 0 AND 3),
    ADD CONSTRAINT Tbl_Fee_BuyTide_Net CHECK (Pay = Price - PriceTax);
-- One row a person, month and calculation type.
ALTER TABLE Tbl_Fee_BuyTide DROP CONSTRAINT Tbl_Fee_BuyTide_pkey;
ALTER TABLE Tbl_Fee_BuyTide ADD PRIMARY KEY (Company, PersonelCode, Year, Month, CalculateType);

ALTER TABLE Tbl_Fee_BuyYears
    ADD COLUMN Price numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN PriceTax numeric(19,4) NOT NULL DEFAULT 0 CHECK (PriceTax >= 0),
    ADD COLUMN Pay numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN CentTax numeric NOT NULL DEFAULT 0 CHECK (CentTax BETWEEN 0 AND 100),
    ADD COLUMN TaxTable smallint NOT NULL DEFAULT 0 CHECK (TaxTable IN (-1, 0)),
    ADD COLUMN AdvertNo integer NOT NULL DEFAULT 0,
    ADD COLUMN FiatCode integer,
    ADD COLUMN EmployeeCode integer,
    ADD COLUMN CodeInsurance integer,
    ADD COLUMN PayDate varchar(10),
    ADD COLUMN PayType smallint NOT NULL DEFAULT 0 CHECK (PayType BETWEEN 0 AND 3),
    ADD CONSTRAINT Tbl_Fee_BuyYears_Kind CHECK (IndexKind BETWEEN 0 AND 3),
    ADD CONSTRAINT Tbl_Fee_BuyYears_Net CHECK (Pay = Price - PriceTax);

ALTER TABLE Tbl_Fee_BuyVacation
    ADD COLUMN SaveVacation numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN Price numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN PriceTax numeric(19,4) NOT NULL DEFAULT 0 CHECK (PriceTax >= 0),
    ADD COLUMN Pay numeric(19,4) NOT NULL DEFAULT 0,
    ADD COLUMN CentTax numeric NOT NULL DEFAULT 0 CHECK (CentTax BETWEEN 0 AND 100),
    ADD COLUMN TaxTable smallint NOT NULL DEFAULT 0 CHECK (TaxTable IN (-1, 0)),
    ADD COLUMN AdvertNo integer NOT NULL DEFAULT 0,
    ADD COLUMN FiatCode integer,
    ADD COLUMN CodeInsurance integer,
    ADD COLUMN PayDate varchar(10),
    ADD COLUMN PayType smallint NOT NULL DEFAULT 0 CHECK (PayType BETWEEN 0 AND 3),
    ADD CONSTRAINT Tbl_Fee_BuyVacation_Kind CHECK (IndexKind BETWEEN 0 AND 3),
    ADD CONSTRAINT Tbl_Fee_BuyVacation_Net CHECK (Pay = Price - PriceTax);
