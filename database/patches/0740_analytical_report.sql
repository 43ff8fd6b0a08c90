-- The counterparty columns the year's statement of sales file needs on company detail accounts (persons
-- have theirs already).
ALTER TABLE Tbl_Acc_DefineCompany
    ADD COLUMN IF NOT EXISTS CodeEconomic varchar(14),
    ADD COLUMN IF NOT EXISTS NationalCode varchar(12),
    ADD COLUMN IF NOT EXISTS Address varchar(500),
    ADD COLUMN IF NOT EXISTS PostalCode varchar(10);
