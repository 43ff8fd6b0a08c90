-- A contract of an on-account kind (PayIndex 2) is paid back in one sum, whatever interval its writer sent.
CREATE OR REPLACE FUNCTION dbo.Trg_Loan_DefineLoanTreaty_Interval()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Loan_DefineLoan k
                WHERE k.Company = NEW.Company AND k.Id = NEW.Id_Loan AND k.PayIndex = 2) THEN
        NEW.PayMentIndex := 5;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Loan_DefineLoanTreaty_Interval() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Loan_DefineLoanTreaty_Interval BEFORE INSERT OR UPDATE ON Tbl_Loan_DefineLoanTreaty
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Loan_DefineLoanTreaty_Interval();

COMMENT ON FUNCTION dbo.Trg_Loan_DefineLoanTreaty_Interval IS
    'An on-account kind''s contract is paid in one sum. Trigger function of Trg_Loan_DefineLoanTreaty_Interval.';
COMMENT ON TRIGGER Trg_Loan_DefineLoanTreaty_Interval ON Tbl_Loan_DefineLoanTreaty IS
    'Sets the interval of an on-account kind''s contract to one sum (dbo.Trg_Loan_DefineLoanTreaty_Interval).';
