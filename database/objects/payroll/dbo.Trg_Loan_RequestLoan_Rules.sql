-- A loan request's rules for every writer. A new request is under review (status 0), typed by a user
-- (origin 0), stamped with the session's own user, and names the active member's active employment record, a
-- kind of its group and a contract of its kind whose facility ceiling it does not pass, and for a member who
-- has died (statuses 6, 7, 23, 29) a relative who receives it; the member's status is stamped. Its status, decision,
-- confirmed amount, schedule and voucher reference are the operations function's alone
-- (dbo.SP_Loan_RequestLoan_CalculateAndSave); once decided, what was asked no longer changes. A request
-- with a settled or posted instalment, or posted itself, is not deleted.
CREATE OR REPLACE FUNCTION dbo.Trg_Loan_RequestLoan_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_operations boolean := Main.Fun_RuleSwitchedOff('Loan.RequestState');
    v_ceiling numeric;
    v_employment integer;
    v_status integer;
    v_active integer;
    v_end varchar;
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF OLD.AdvertNo IS NOT NULL
           OR EXISTS (SELECT 1 FROM Tbl_Loan_PaymentLoan p
                       WHERE p.Company = OLD.Company AND p.Id_RequestLoan = OLD.Id
                         AND (p.Status_Index IN (2, 3) OR p.AdvertNo IS NOT NULL OR p.AdvertNo1 IS NOT NULL)) THEN
            RAISE EXCEPTION 'امکان حذف درخواست وام وجود ندارد .' USING ERRCODE = 'restrict_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF v_operations THEN
        RETURN NEW;
    END IF;

    IF TG_OP = 'INSERT' THEN
        NEW.RequestStatus_Index := 0;
        NEW.RequestInsertMethod_Index := 0;
        NEW.ConfirmDate := NULL;
        NEW.ConfirmedAmount := NULL;
        NEW.PayStartDate := NULL;
        NEW.Payment_Number := NULL;
        NEW.AdvertNo := NULL;
        NEW.InsertUserId := Clr.Fun_SessionUser();
        NEW.UpdateUserId := NULL;
    ELSE
        IF (NEW.Company, NEW.RequestStatus_Index, NEW.RequestInsertMethod_Index, NEW.ConfirmDate,
            NEW.ConfirmedAmount, NEW.PayStartDate, NEW.Payment_Number, NEW.AdvertNo, NEW.InsertUserId)
           IS DISTINCT FROM
           (OLD.Company, OLD.RequestStatus_Index, OLD.RequestInsertMethod_Index, OLD.ConfirmDate,
            OLD.ConfirmedAmount, OLD.PayStartDate, OLD.Payment_Number, OLD.AdvertNo, OLD.InsertUserId) THEN
            RAISE EXCEPTION 'وضعیت، مبلغ تایید شده و اقساط درخواست فقط با عملیات درخواست تغییر میکنند.'
                USING ERRCODE = 'check_violation';
        END IF;
        IF OLD.RequestStatus_Index <> 0
           AND (NEW.RecNoPersona, NEW.Id_GroupLoan, NEW.Id_Loan, NEW.Id_TreatyLoan, NEW.RequestAmount,
                NEW.RequestDate, NEW.Id_PersonnelRelatives, NEW.CalculateTaxAndToll)
               IS DISTINCT FROM
               (OLD.RecNoPersona, OLD.Id_GroupLoan, OLD.Id_Loan, OLD.Id_TreatyLoan, OLD.RequestAmount,
                OLD.RequestDate, OLD.Id_PersonnelRelatives, OLD.CalculateTaxAndToll) THEN
            RAISE EXCEPTION 'درخواست تعیین وضعیت شده است و مشخصات آن تغییر نمیکند.' USING ERRCODE = 'check_violation';
        END IF;
        NEW.UpdateUserId := Clr.Fun_SessionUser();
        IF OLD.RequestStatus_Index <> 0 THEN
            RETURN NEW;
        END IF;
    END IF;

    SELECT e.Id, m.Status_Index, m.IsActive, e.EndDate INTO v_employment, v_status, v_active, v_end
      FROM Tbl_Loan_DefinePersonnel m
      JOIN Tbl_Loan_PersonnelEmploymentHistory e ON e.Company = m.Company AND e.Id_Personnel = m.Id AND e.IsActive = 1
     WHERE m.Company = NEW.Company AND m.RecNoPersona = NEW.RecNoPersona;
    IF v_employment IS NULL THEN
        RAISE EXCEPTION 'اطلاعات استخدامی پرسنل یافت نشد!' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(v_active, 0) <> 1 THEN
        RAISE EXCEPTION 'پرسنل مورد نظر در تاریخ % ترک کار کرده است.', coalesce(v_end, '')
            USING ERRCODE = 'check_violation';
    END IF;
    NEW.Id_PersonnelEmployment := v_employment;
    NEW.PersonStatus_Index := coalesce(v_status, -1);
    -- A member who has died is paid through a relative.
    IF v_status IN (6, 7, 23, 29) AND NEW.Id_PersonnelRelatives IS NULL THEN
        RAISE EXCEPTION 'نوع وظیفه بگیر مشخص نشده' USING ERRCODE = 'check_violation';
    END IF;
    SELECT t.MaxLoan INTO v_ceiling
      FROM Tbl_Loan_DefineLoanTreaty t
      JOIN Tbl_Loan_DefineLoan k ON k.Company = t.Company AND k.Id = t.Id_Loan
     WHERE t.Company = NEW.Company AND t.Id = NEW.Id_TreatyLoan AND k.Id = NEW.Id_Loan
       AND k.Id_GroupLoan = NEW.Id_GroupLoan;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'قرارداد انتخابی از این نوع وام نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.RequestAmount > v_ceiling THEN
        RAISE EXCEPTION 'مبلغ درخواستی نمیتواند بیشتر از مبلغ سقف وام باشد .' USING ERRCODE = 'check_violation';
    END IF;
    IF NEW.Id_PersonnelRelatives IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM Tbl_Loan_PersonnelRelatives r
                         JOIN Tbl_Loan_DefinePersonnel m ON m.Company = r.Company AND m.Id = r.Id_Personnel
                        WHERE r.Company = NEW.Company AND r.Id = NEW.Id_PersonnelRelatives
                          AND m.RecNoPersona = NEW.RecNoPersona) THEN
        RAISE EXCEPTION 'وظیفه بگیر از بستگان این پرسنل نیست.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Loan_RequestLoan_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Loan_RequestLoan_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Loan_RequestLoan
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Loan_RequestLoan_Rules();

COMMENT ON FUNCTION dbo.Trg_Loan_RequestLoan_Rules IS
    'A loan request''s rules: new requests under review, state columns only through the operations, the ceiling, the member''s employment. Trigger function of Trg_Loan_RequestLoan_Rules.';
COMMENT ON TRIGGER Trg_Loan_RequestLoan_Rules ON Tbl_Loan_RequestLoan IS
    'Keeps a request''s state to its operations and its amount to its contract (dbo.Trg_Loan_RequestLoan_Rules).';
