-- A price change by renewal keeps its purchase as an acquisition does: the discounts, the installation
-- and other costs, the cost price, the residual value, the supplier's invoice number (the seller is in
-- RNPersona or RNCompany). The change's own amount stays in Price.
ALTER TABLE Tbl_Ass_HeadModify
    ADD COLUMN IF NOT EXISTS RialDiscount numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS CentDiscount numeric(9, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RialCentDiscount numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS PriceFix numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS PriceOther numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Total numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS DepStock numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS MaxPricePaper numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RialTax numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS RialToll numeric(19, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IsPrice smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IsPriceFix smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS IsPriceOther smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Tax numeric(9, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS Toll numeric(9, 4) NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS FactorNo varchar(10);
