-- An insurance request's rules for every writer. A new request is under review (status 0), stamped with
-- the session's user, numbered one past the company's largest number when none is given, and names the
-- member's active employment record (stamping the member's status) and a contract of its kind. Its amount
-- is the contract's: for the homes type the unit count (1 when empty) times the chosen cover's fire premium,
-- else the contract's premium. Status and decline reason are the operations function's alone
-- (dbo.SP_Loan_RequestInsurance_CalculateAndSave): a save writing back an older status keeps the stored
-- one. Once decided, what was asked no longer changes. A request with a settled instalment is not deleted.
CREATE OR REPLACE FUNCTION dbo.Trg_Loan_RequestInsurance_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_operations boolean := Main.Fun_RuleSwitchedOff('Loan.InsuranceState');
    v_type integer;
    v_treaty Tbl_Loan_InsuranceTreaty%ROWTYPE;
    v_member record;
BEGIN
    IF TG_OP = 'DELETE' THEN
        IF EXISTS (SELECT 1 FROM Tbl_Loan_PaymentInsurance p
                    WHERE p.Company = OLD.Company AND p.Id_RequestInsurance = OLD.Id AND p.Status_Index = 2) THEN
            RAISE EXCEPTION 'اقساط وام انتخابی پرداخت شده است. امکان حذف درخواست وام وجود ندارد .'
                USING ERRCODE = 'restrict_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF v_operations THEN
        RETURN NEW;
    END IF;

    IF TG_OP = 'INSERT' THEN
        NEW.RequestStatus_Index := 0;
        NEW.Id_DeclineReason := NULL;
        NEW.InsertUserId := Clr.Fun_SessionUser();
        IF NEW.RequestInsertMethod_Index IS DISTINCT FROM 0 AND NOT Main.Fun_RuleSwitchedOff('Loan.InsuranceImport') THEN
            NEW.RequestInsertMethod_Index := 0;
        END IF;
        IF coalesce(NEW.RequestNo, '') = '' THEN
            PERFORM pg_advisory_xact_lock(hashtext('Tbl_Loan_RequestInsurance.RequestNo'), NEW.Company);
            SELECT (coalesce(max(r.RequestNo::numeric), 0) + 1)::varchar INTO NEW.RequestNo
              FROM Tbl_Loan_RequestInsurance r WHERE r.Company = NEW.Company;
        END IF;
    ELSE
        -- The status and the decision are the operations'; a stale save keeps what is stored.
        NEW.Company := OLD.Company;
        NEW.RequestStatus_Index := OLD.RequestStatus_Index;
        NEW.Id_DeclineReason := OLD.Id_DeclineReason;
        NEW.RequestInsertMethod_Index := OLD.RequestInsertMethod_Index;
        NEW.InsertUserId := OLD.InsertUserId;
        NEW.Id_DetailFiles := OLD.Id_DetailFiles;
        IF OLD.RequestStatus_Index <> 0 THEN
            NEW.Amount := OLD.Amount;
            NEW.PersonStatus_Index := OLD.PersonStatus_Index;
            NEW.Id_PersonnelEmployment := OLD.Id_PersonnelEmployment;
            IF (NEW.RecNoPersona, NEW.Id_Insurance, NEW.Id_InsuranceTreaty, NEW.RequestType_Index, NEW.StartDate,
                NEW.EndDate, NEW.FireHomeIns_Index, NEW.UnitCount)
               IS DISTINCT FROM
               (OLD.RecNoPersona, OLD.Id_Insurance, OLD.Id_InsuranceTreaty, OLD.RequestType_Index, OLD.StartDate,
                OLD.EndDate, OLD.FireHomeIns_Index, OLD.UnitCount) THEN
                RAISE EXCEPTION 'درخواست تعیین وضعیت شده است و مشخصات آن تغییر نمیکند.'
                    USING ERRCODE = 'check_violation';
            END IF;
            RETURN NEW;
        END IF;
    END IF;

    SELECT m.Id_PersonnelEmployment, m.IsActive, m.WorkEnd, m.Status_Index INTO v_member
      FROM View_Loan_Personnel m WHERE m.Company = NEW.Company AND m.RecNoPersona = NEW.RecNoPersona;
    IF v_member.Id_PersonnelEmployment IS NULL THEN
        RAISE EXCEPTION 'اطلاعات استخدامی پرسنل یافت نشد!' USING ERRCODE = 'check_violation';
    END IF;
    IF v_member.IsActive <> 1 THEN
        RAISE EXCEPTION 'پرسنل مورد نظر در تاریخ % ترک کار کرده است.', coalesce(v_member.WorkEnd, '')
            USING ERRCODE = 'check_violation';
    END IF;
    NEW.Id_PersonnelEmployment := v_member.Id_PersonnelEmployment;
    NEW.PersonStatus_Index := v_member.Status_Index;

    SELECT t.* INTO v_treaty FROM Tbl_Loan_InsuranceTreaty t
     WHERE t.Company = NEW.Company AND t.Id = NEW.Id_InsuranceTreaty AND t.Id_Insurance = NEW.Id_Insurance;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'قرارداد انتخابی از این نوع بیمه نیست.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT k.InsuranceTypeIndex INTO v_type FROM Tbl_Loan_DefineInsurance k
     WHERE k.Company = NEW.Company AND k.Id = NEW.Id_Insurance;
    IF v_type = 4 THEN
        NEW.UnitCount := coalesce(NEW.UnitCount, 1);
        NEW.FireHomeIns_Index := coalesce(NEW.FireHomeIns_Index, 0);
        NEW.Amount := round(NEW.UnitCount * coalesce(CASE NEW.FireHomeIns_Index WHEN 0 THEN v_treaty.Homes_TotalAmount
                                                           WHEN 1 THEN v_treaty.Homes_Amount
                                                           ELSE v_treaty.Homes_FurnitureAmount END, 0));
    ELSE
        NEW.Amount := coalesce(v_treaty.BelowAgeAmount, 0);
    END IF;
    IF NEW.RequestType_Index <> 2 THEN
        NEW.Id_InsuranceTreatyDetails := NULL;
        NEW.CostAmount := NULL;
    ELSIF NEW.Id_InsuranceTreatyDetails IS NOT NULL
          AND NOT EXISTS (SELECT 1 FROM Tbl_Loan_InsuranceTreatyDetails d WHERE d.Company = NEW.Company
                             AND d.Id = NEW.Id_InsuranceTreatyDetails AND d.Id_InsuranceTreaty = NEW.Id_InsuranceTreaty) THEN
        RAISE EXCEPTION 'موضوع هزینه از پوشش های این قرارداد نیست.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Loan_RequestInsurance_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Loan_RequestInsurance_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Loan_RequestInsurance
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Loan_RequestInsurance_Rules();

COMMENT ON FUNCTION dbo.Trg_Loan_RequestInsurance_Rules IS
    'An insurance request''s rules: new requests under review, status and decision only through the operations, the amount from the contract, the member''s active employment. Trigger function of Trg_Loan_RequestInsurance_Rules.';
COMMENT ON TRIGGER Trg_Loan_RequestInsurance_Rules ON Tbl_Loan_RequestInsurance IS
    'Keeps an insurance request''s state to its operations and its amount to its contract (dbo.Trg_Loan_RequestInsurance_Rules).';
