-- Payments outside the work record: a payment of one salary item on one date to a list of persons of one
-- employment type and insurance, each with gross, tax and net; the payment's automatic parameters kept
-- with it. Written only by dbo.SP_Fee_SaveExtendedPay and dbo.SP_Fee_DeleteExtendedPay (rights 702 new,
-- 703 edit, 704 delete), the payment method by dbo.SP_Fee_PayTypeSet, the voucher number by posting.

SELECT Main.SP_AddRights('[[702, 701, "ايجاد", 5], [703, 701, "ويرايش", 4], [704, 701, "حذف", 4]]'::jsonb);

CREATE TABLE IF NOT EXISTS Tbl_Fee_HeaderExtendedPay (
    Company integer NOT NULL,
    OrderCode integer NOT NULL,
    EmployeeCode integer NOT NULL,
    CodeInsurance integer NOT NULL,
    PayDate varchar(10) NOT NULL CHECK (PayDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'),
    Year integer NOT NULL,
    BehoofCode integer NOT NULL,
    SeeTax smallint NOT NULL DEFAULT 0 CHECK (SeeTax IN (0, 1)),
    CentTax integer NOT NULL DEFAULT 0 CHECK (CentTax BETWEEN 0 AND 99),
    AdvertNo integer NOT NULL DEFAULT 0,
    FixPrice varchar(20),
    DayFiat varchar(20),
    CountCalc varchar(20),
    MinPrice varchar(20),
    MaxPrice varchar(20),
    CountDays varchar(20),
    MaxDays varchar(20),
    ListFiat text,
    PRIMARY KEY (Company, OrderCode),
    CHECK (Year = left(PayDate, 4)::integer),
    CHECK (SeeTax = 1 OR CentTax = 0)
);
-- The tax may keep a fraction (the exemption's share is not rounded again); the gross is whole rials.
CREATE TABLE IF NOT EXISTS Tbl_Fee_DetailExtendedPay (
    Company integer NOT NULL,
    OrderCode integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    Price numeric(19,4) NOT NULL CHECK (Price >= 0 AND Price = round(Price)),
    PriceTax numeric(19,4) NOT NULL DEFAULT 0 CHECK (PriceTax >= 0),
    Pay numeric(19,4) NOT NULL DEFAULT 0,
    PayType smallint NOT NULL DEFAULT 0 CHECK (PayType BETWEEN 0 AND 3),
    AdvertNo integer NOT NULL DEFAULT 0,
    PRIMARY KEY (Company, OrderCode, PersonelCode),
    FOREIGN KEY (Company, OrderCode) REFERENCES Tbl_Fee_HeaderExtendedPay (Company, OrderCode),
    CHECK (Pay = Price - PriceTax)
);
CREATE INDEX IF NOT EXISTS Tbl_Fee_DetailExtendedPay_Person ON Tbl_Fee_DetailExtendedPay (Company, PersonelCode);

GRANT SELECT ON Tbl_Fee_HeaderExtendedPay, Tbl_Fee_DetailExtendedPay TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_HeaderExtendedPay, Tbl_Fee_DetailExtendedPay
    FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', t, 702, 703, 704, 'Company')
  FROM unnest(ARRAY['Tbl_Fee_HeaderExtendedPay', 'Tbl_Fee_DetailExtendedPay']) AS t;
