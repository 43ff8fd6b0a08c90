-- An issued (Issued 1) or posted (AdvertNo > 0) payslip keeps its figures for every user's writer, any
-- function included: its row is not deleted and changes only its payment method, voucher number and
-- message; its item rows are neither added, changed nor removed. The installation's role (upgrades and
-- maintenance) passes. The triggers' conditions let a payslip that is neither issued nor posted, and a
-- change of the free columns only, pass without calling the function: the posting marks a month's
-- payslips in one update (bench_payrollposting), and a call a row cost more than the update itself. The
-- update's condition names every column but the free ones (a column added to the table is added to it;
-- the posting tests change each column of the catalogue on a posted payslip); the function still compares
-- the whole rows.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_MonthFee_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_free constant text[] := ARRAY['advertno', 'paytype', 'massage'];
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN coalesce(NEW, OLD);
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE') AND (coalesce(OLD.Issued, 0) = 1 OR coalesce(OLD.AdvertNo, 0) > 0)
       AND (TG_OP = 'DELETE' OR (to_jsonb(NEW) - c_free) IS DISTINCT FROM (to_jsonb(OLD) - c_free)) THEN
        RAISE EXCEPTION '%', 'فیش حقوقی پرسنل ' || OLD.PersonelCode || ' صادر شده است و قابل تغییر نمیباشد .'
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN coalesce(NEW, OLD);
END $$;

DROP TRIGGER IF EXISTS Trg_Fee_MonthFee_State ON Tbl_Fee_MonthFee;
DROP TRIGGER IF EXISTS Trg_Fee_MonthFee_StateDelete ON Tbl_Fee_MonthFee;
CREATE TRIGGER Trg_Fee_MonthFee_State BEFORE UPDATE ON Tbl_Fee_MonthFee
    FOR EACH ROW
    WHEN ((coalesce(OLD.Issued, 0) = 1 OR coalesce(OLD.AdvertNo, 0) > 0)
          AND (OLD.Company, OLD.FiscalYear, OLD.PersonelCode, OLD.Year, OLD.Month, OLD.OrderCode, OLD.PayDate,
               OLD.CodeTax, OLD.FiatCode, OLD.EmployeeCode, OLD.CodeInsurance, OLD.ISFee, OLD.SumAdd, OLD.SumUnder,
               OLD.Pay, OLD.CodeArmInsurance, OLD.SumIncome, OLD.Issued, OLD.DraftSession, OLD.PayTypeDate)
              IS DISTINCT FROM
              (NEW.Company, NEW.FiscalYear, NEW.PersonelCode, NEW.Year, NEW.Month, NEW.OrderCode, NEW.PayDate,
               NEW.CodeTax, NEW.FiatCode, NEW.EmployeeCode, NEW.CodeInsurance, NEW.ISFee, NEW.SumAdd, NEW.SumUnder,
               NEW.Pay, NEW.CodeArmInsurance, NEW.SumIncome, NEW.Issued, NEW.DraftSession, NEW.PayTypeDate))
    EXECUTE FUNCTION dbo.Trg_Fee_MonthFee_State();
CREATE TRIGGER Trg_Fee_MonthFee_StateDelete BEFORE DELETE ON Tbl_Fee_MonthFee
    FOR EACH ROW WHEN (coalesce(OLD.Issued, 0) = 1 OR coalesce(OLD.AdvertNo, 0) > 0)
    EXECUTE FUNCTION dbo.Trg_Fee_MonthFee_State();

COMMENT ON FUNCTION dbo.Trg_Fee_MonthFee_State IS
    'Keeps issued and posted payslips. Trigger of Tbl_Fee_MonthFee (Trg_Fee_MonthFee_State, Trg_Fee_MonthFee_StateDelete).';
COMMENT ON TRIGGER Trg_Fee_MonthFee_State ON Tbl_Fee_MonthFee IS
    'Refuses changing an issued or posted payslip but its free columns (dbo.Trg_Fee_MonthFee_State).';
COMMENT ON TRIGGER Trg_Fee_MonthFee_StateDelete ON Tbl_Fee_MonthFee IS
    'Refuses deleting an issued or posted payslip (dbo.Trg_Fee_MonthFee_State).';
