-- A person insured under two states in one month has a row of the monthly insurance list for each of the
-- insurance form's records: the rows of a person are numbered within the list.
ALTER TABLE Tbl_Fee_InsuranceReports ADD COLUMN IF NOT EXISTS RowNo smallint NOT NULL DEFAULT 1;
ALTER TABLE Tbl_Fee_InsuranceReports DROP CONSTRAINT IF EXISTS tbl_fee_insurancereports_pkey;
ALTER TABLE Tbl_Fee_InsuranceReports ADD PRIMARY KEY (Company, ReportNumber, PersonelCode, RowNo);
COMMENT ON COLUMN Tbl_Fee_InsuranceReports.RowNo IS
    'The row of the person on the list, from 1 (a person insured under two states in the month has two).';
