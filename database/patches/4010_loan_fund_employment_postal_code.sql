-- An employment record's postal code, beside its telephone and address.
ALTER TABLE Tbl_Loan_PersonnelEmploymentHistory ADD COLUMN IF NOT EXISTS PostalCode varchar(20);
