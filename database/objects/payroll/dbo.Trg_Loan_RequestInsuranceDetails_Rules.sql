-- A covered person is a relative of the request's member, and the persons change only while the request
-- is under review (its premium is worked out from them when it is confirmed).
CREATE OR REPLACE FUNCTION dbo.Trg_Loan_RequestInsuranceDetails_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row Tbl_Loan_RequestInsuranceDetails%ROWTYPE := CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Loan_RequestInsurance r
                WHERE r.Company = v_row.Company AND r.Id = v_row.Id_RequestInsurance AND r.RequestStatus_Index <> 0)
       OR (TG_OP = 'UPDATE' AND EXISTS (SELECT 1 FROM Tbl_Loan_RequestInsurance r
                WHERE r.Company = OLD.Company AND r.Id = OLD.Id_RequestInsurance AND r.RequestStatus_Index <> 0)) THEN
        RAISE EXCEPTION 'درخواست تعیین وضعیت شده است و مشخصات آن تغییر نمیکند.' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Loan_PersonnelRelatives p
                     JOIN Tbl_Loan_DefinePersonnel m ON m.Company = p.Company AND m.Id = p.Id_Personnel
                     JOIN Tbl_Loan_RequestInsurance r ON r.Company = m.Company AND r.RecNoPersona = m.RecNoPersona
                    WHERE p.Company = NEW.Company AND p.Id = NEW.Id_PersonnelRelatives AND r.Id = NEW.Id_RequestInsurance) THEN
        RAISE EXCEPTION 'مشخصات افراد تحت پوشش وارد نشده' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Loan_RequestInsuranceDetails_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Loan_RequestInsuranceDetails_Rules
    BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Loan_RequestInsuranceDetails
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Loan_RequestInsuranceDetails_Rules();

COMMENT ON FUNCTION dbo.Trg_Loan_RequestInsuranceDetails_Rules IS
    'Covered persons: the member''s relatives, changed only while the request is under review. Trigger function of Trg_Loan_RequestInsuranceDetails_Rules.';
COMMENT ON TRIGGER Trg_Loan_RequestInsuranceDetails_Rules ON Tbl_Loan_RequestInsuranceDetails IS
    'Keeps covered persons to the member''s relatives (dbo.Trg_Loan_RequestInsuranceDetails_Rules).';
