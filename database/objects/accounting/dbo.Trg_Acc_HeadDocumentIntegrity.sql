-- What no writer may do to a voucher header: write, change or remove a voucher of a year that has its
-- closing voucher (each branch closes its year with a voucher of its own), change or remove the closing
-- voucher once the next year has its opening voucher, remove a closing voucher other than through its own
-- function, date a voucher before a later final voucher, change a checked or final voucher other than by
-- the state changes of checking, unchecking, finalising and its undoing, or delete one. Renumbering may
-- rewrite the numbers of any voucher; the year-end functions may write in a closed year. A voucher another
-- module posted (dbo.Fun_Acc_Posted) changes only through the posting interface: others may check it, mark
-- it, number and order it, and the group's transfer marks the copy it sent. Those functions say so through
-- Main.SP_SwitchRule, never a session setting.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_HeadDocumentIntegrity()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_free text[] := ARRAY['isbusy', 'busypid', 'selected', 'attach'];
    v_posted_free text[] := ARRAY['isbusy', 'busypid', 'selected', 'attach', 'documentstateno', 'seconderid', 'documentno',
                                  'advertno', 'daysno'];
    v_refusal text;
    v_unmarked Tbl_Acc_HeadDocumentAccounting;
BEGIN
    -- The year end. An edit mark alone is no change of the voucher. A save numbers its voucher through
    -- this trigger under the numbering lock: each check runs its query only in the case it covers, and
    -- the rule switches are asked last.
    IF TG_OP = 'UPDATE' THEN
        v_unmarked := OLD;
        v_unmarked.isBusy := NEW.isBusy;
        v_unmarked.BusyPid := NEW.BusyPid;
        -- The mark of the copy sent to the main company, which the group's transfer sets on any state.
        IF (NEW.TransferRecNo, NEW.TransferCompany) IS DISTINCT FROM (OLD.TransferRecNo, OLD.TransferCompany)
           AND Main.Fun_RuleSwitchedOff('Arm.TransferMark') THEN
            v_unmarked.TransferRecNo := NEW.TransferRecNo;
            v_unmarked.TransferCompany := NEW.TransferCompany;
            v_free := v_free || ARRAY['transferrecno', 'transfercompany'];
            v_posted_free := v_posted_free || ARRAY['transferrecno', 'transfercompany'];
        END IF;
    END IF;
    IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE' AND v_unmarked IS DISTINCT FROM NEW) THEN
        IF OLD.SystemDocument = 2 AND OLD.CodeDocumentSpecies IS DISTINCT FROM 200
           AND (TG_OP = 'DELETE'
                OR (NEW.Company, NEW.RecNo, NEW.FiscalYear, NEW.RNArm, NEW.SystemDocument, NEW.CodeDocumentSpecies)
                   IS DISTINCT FROM
                   (OLD.Company, OLD.RecNo, OLD.FiscalYear, OLD.RNArm, OLD.SystemDocument, OLD.CodeDocumentSpecies))
           AND NOT Main.Fun_RuleSwitchedOff('yearend') THEN
            RAISE EXCEPTION 'سند اختتامیه فقط از طریق حذف سند اختتامیه قابل حذف یا جابجایی است'
                USING ERRCODE = 'check_violation';
        END IF;
        -- A closing voucher under the next year's opening voucher stays as it is, for every writer.
        v_refusal := dbo.Fun_Acc_YearEndRefusal(OLD.Company, OLD.FiscalYear, OLD.RNArm, OLD.RecNo);
        -- The voucher's new place only when it moved: the same place answers the same (a save's numbering
        -- runs here, under the numbering lock).
        IF v_refusal IS NULL AND TG_OP = 'UPDATE'
           AND (NEW.Company, NEW.FiscalYear, NEW.RNArm, NEW.RecNo)
               IS DISTINCT FROM (OLD.Company, OLD.FiscalYear, OLD.RNArm, OLD.RecNo) THEN
            v_refusal := dbo.Fun_Acc_YearEndRefusal(NEW.Company, NEW.FiscalYear, NEW.RNArm, NEW.RecNo);
        END IF;
        IF v_refusal IS NOT NULL AND (OLD.SystemDocument = 2 OR NOT Main.Fun_RuleSwitchedOff('yearend')) THEN
            RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    IF TG_OP = 'DELETE' THEN
        IF OLD.DocumentStateNo >= 3 THEN
            RAISE EXCEPTION 'سند بررسی شده یا دائمی قابل حذف نیست' USING ERRCODE = 'check_violation';
        END IF;
        IF dbo.Fun_Acc_Posted(OLD.BuildID) THEN
            RAISE EXCEPTION 'سند صادر شده از سیستم دیگر فقط در همان سیستم قابل تغییر یا حذف است'
                USING ERRCODE = 'check_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF TG_OP = 'UPDATE' AND dbo.Fun_Acc_Posted(OLD.BuildID)
       AND (to_jsonb(NEW) - v_posted_free) IS DISTINCT FROM (to_jsonb(OLD) - v_posted_free) THEN
        RAISE EXCEPTION 'سند صادر شده از سیستم دیگر فقط در همان سیستم قابل تغییر یا حذف است'
            USING ERRCODE = 'check_violation';
    END IF;

    IF TG_OP = 'UPDATE' AND OLD.DocumentStateNo >= 3 THEN
        IF Main.Fun_RuleSwitchedOff('renumbering') THEN
            v_free := v_free || ARRAY['documentno', 'advertno', 'daysno'];
        END IF;
        -- Checked: back to temporary (unchecking) or on to final. Final: back to checked only for a user
        -- with the right to undo finalising.
        IF NEW.DocumentStateNo <> OLD.DocumentStateNo
           AND NOT (OLD.DocumentStateNo = 3 AND NEW.DocumentStateNo IN (2, 4))
           AND NOT (OLD.DocumentStateNo = 4 AND NEW.DocumentStateNo = 3
                    AND (Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(465))) THEN
            RAISE EXCEPTION 'وضعیت سند دائمی قابل تغییر نیست' USING ERRCODE = 'check_violation';
        END IF;
        IF NEW.DocumentStateNo <> OLD.DocumentStateNo THEN
            v_free := v_free || ARRAY['documentstateno', 'seconderid'];
        END IF;
        IF (to_jsonb(NEW) - v_free) IS DISTINCT FROM (to_jsonb(OLD) - v_free) THEN
            RAISE EXCEPTION 'سند بررسی شده یا دائمی قابل تغییر نیست' USING ERRCODE = 'check_violation';
        END IF;
        RETURN NEW;
    END IF;

    IF TG_OP = 'INSERT' THEN
        IF EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting
                    WHERE Company = NEW.Company AND FiscalYear = NEW.FiscalYear AND SystemDocument = 2
                      AND CodeDocumentSpecies IS DISTINCT FROM 200 AND coalesce(RNArm, 0) = coalesce(NEW.RNArm, 0))
           AND NOT Main.Fun_RuleSwitchedOff('yearend') THEN
            RAISE EXCEPTION 'سند اختتامیه در سال جاری صادر شده امکان صدور سند نیست' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF TG_OP = 'INSERT' OR NEW.DocumentDate IS DISTINCT FROM OLD.DocumentDate THEN
        IF EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting
                    WHERE Company = NEW.Company AND FiscalYear = NEW.FiscalYear AND DocumentStateNo = 4
                      AND DocumentDate > NEW.DocumentDate AND RecNo <> NEW.RecNo) THEN
            RAISE EXCEPTION 'در اين تاريخ اسناد قطعي شده است و امکان اضافه کردن نيست' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_HeadDocumentIntegrity
    BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Acc_HeadDocumentAccounting
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_HeadDocumentIntegrity();

COMMENT ON FUNCTION dbo.Trg_Acc_HeadDocumentIntegrity IS
    'Holds every writer of voucher headers to the closed year, the closing voucher, the final date and the immutability of checked, final and posted vouchers.';
COMMENT ON TRIGGER Trg_Acc_HeadDocumentIntegrity ON Tbl_Acc_HeadDocumentAccounting IS
    'Holds voucher headers to the closed year, the final date and the immutability of checked and final vouchers.';
