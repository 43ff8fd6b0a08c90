-- The lines of a checked or final voucher never change; those of a voucher another module posted change
-- only through the posting interface; those of a closed year's vouchers only through the year-end
-- functions, and those of a closing voucher under the next year's opening voucher not at all. A line that
-- moves to another voucher is held to the rules of both.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_VoucherLocked(p_company integer, p_recno integer)
RETURNS boolean LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting
                    WHERE Company = p_company AND RecNo = p_recno AND DocumentStateNo >= 3)
$$;

-- Whether a voucher of that origin belongs to another module and the posting interface is not the writer
-- (Main.SP_SwitchRule 'posting').
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_Posted(p_buildid integer)
RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN coalesce(p_buildid, 2) IN (2, 8, 9) THEN false ELSE NOT Main.Fun_RuleSwitchedOff('posting') END
$$;

CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DetailDocumentIntegrity()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_locked boolean := false;
    v_unmarked Tbl_Acc_DetailDocumentAccounting;
    v_head record;
    v_refusal text;
BEGIN
    -- A line's budget mark only decides whether budget reports count it: it needs its own right, and it may
    -- change on any voucher when nothing else of the line changes.
    IF TG_OP = 'UPDATE' AND NEW.BudgetReporting IS DISTINCT FROM OLD.BudgetReporting THEN
        IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(514) THEN
            RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
        END IF;
        v_unmarked := NEW;
        v_unmarked.BudgetReporting := OLD.BudgetReporting;
        IF v_unmarked IS NOT DISTINCT FROM OLD THEN
            RETURN NEW;
        END IF;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
                WHERE dbo.Fun_Acc_Posted(h.BuildID)
                  AND ((TG_OP <> 'INSERT' AND h.Company = OLD.Company AND h.RecNo = OLD.RefRecNo)
                       OR (TG_OP <> 'DELETE' AND h.Company = NEW.Company AND h.RecNo = NEW.RefRecNo))) THEN
        RAISE EXCEPTION 'سند صادر شده از سیستم دیگر فقط در همان سیستم قابل تغییر یا حذف است'
            USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP <> 'INSERT' THEN
        v_locked := dbo.Fun_Acc_VoucherLocked(OLD.Company, OLD.RefRecNo);
    END IF;
    IF TG_OP <> 'DELETE' AND NOT v_locked THEN
        v_locked := dbo.Fun_Acc_VoucherLocked(NEW.Company, NEW.RefRecNo);
    END IF;
    IF v_locked THEN
        RAISE EXCEPTION 'سند بررسی شده یا دائمی قابل تغییر نیست' USING ERRCODE = 'check_violation';
    END IF;
    FOR v_head IN SELECT h.Company, h.FiscalYear, h.RNArm, h.RecNo, h.SystemDocument
                    FROM Tbl_Acc_HeadDocumentAccounting h
                   WHERE (TG_OP <> 'INSERT' AND h.Company = OLD.Company AND h.RecNo = OLD.RefRecNo)
                      OR (TG_OP <> 'DELETE' AND h.Company = NEW.Company AND h.RecNo = NEW.RefRecNo) LOOP
        v_refusal := dbo.Fun_Acc_YearEndRefusal(v_head.Company, v_head.FiscalYear, v_head.RNArm, v_head.RecNo);
        -- The year-end functions write in a closed year, and issue a closing voucher after the next year's
        -- opening voucher; nothing changes a closing voucher's lines once that opening voucher is there.
        IF v_refusal IS NOT NULL
           AND (NOT Main.Fun_RuleSwitchedOff('yearend') OR (v_head.SystemDocument = 2 AND TG_OP <> 'INSERT')) THEN
            RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;

-- New lines are held to the same rules once a statement, per voucher they join: a save's lines are many
-- rows of one voucher. Their vouchers are found by key, whatever the writer turned off for its own
-- statement (the save turns nested loops off around its lines).
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DetailDocumentIntegrityInsert()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp SET enable_nestloop = on AS $$
DECLARE
    v_head record;
    v_refusal text;
BEGIN
    FOR v_head IN SELECT h.Company, h.FiscalYear, h.RNArm, h.RecNo, h.BuildID, h.DocumentStateNo
                    FROM (SELECT DISTINCT n.Company, n.RefRecNo FROM Integrity_New n) n
                    JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = n.Company AND h.RecNo = n.RefRecNo
                   ORDER BY h.Company, h.RecNo LOOP
        IF dbo.Fun_Acc_Posted(v_head.BuildID) THEN
            RAISE EXCEPTION 'سند صادر شده از سیستم دیگر فقط در همان سیستم قابل تغییر یا حذف است'
                USING ERRCODE = 'check_violation';
        END IF;
        IF v_head.DocumentStateNo >= 3 THEN
            RAISE EXCEPTION 'سند بررسی شده یا دائمی قابل تغییر نیست' USING ERRCODE = 'check_violation';
        END IF;
        v_refusal := dbo.Fun_Acc_YearEndRefusal(v_head.Company, v_head.FiscalYear, v_head.RNArm, v_head.RecNo);
        IF v_refusal IS NOT NULL AND NOT Main.Fun_RuleSwitchedOff('yearend') THEN
            RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_DetailDocumentIntegrity
    BEFORE UPDATE OR DELETE ON Tbl_Acc_DetailDocumentAccounting
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DetailDocumentIntegrity();
-- Transition-table triggers cannot be replaced in place: the file's one transaction drops and makes it.
DROP TRIGGER IF EXISTS Trg_Acc_DetailDocumentIntegrity_Insert ON Tbl_Acc_DetailDocumentAccounting;
CREATE TRIGGER Trg_Acc_DetailDocumentIntegrity_Insert AFTER INSERT ON Tbl_Acc_DetailDocumentAccounting
    REFERENCING NEW TABLE AS Integrity_New
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Acc_DetailDocumentIntegrityInsert();

COMMENT ON FUNCTION dbo.Trg_Acc_DetailDocumentIntegrity IS
    'Refuses any change to the lines of a checked, final, posted or closed-year voucher (see the file''s head), except of the budget mark alone, which needs right 514.';
COMMENT ON TRIGGER Trg_Acc_DetailDocumentIntegrity ON Tbl_Acc_DetailDocumentAccounting IS
    'Refuses changes to the lines of checked, final, posted and closed-year vouchers (dbo.Trg_Acc_DetailDocumentIntegrity).';
COMMENT ON FUNCTION dbo.Trg_Acc_DetailDocumentIntegrityInsert IS
    'Refuses new lines on checked, final, posted and closed-year vouchers, once a statement per voucher.';
COMMENT ON TRIGGER Trg_Acc_DetailDocumentIntegrity_Insert ON Tbl_Acc_DetailDocumentAccounting IS
    'Refuses new lines on checked, final, posted and closed-year vouchers (dbo.Trg_Acc_DetailDocumentIntegrityInsert).';
COMMENT ON FUNCTION dbo.Fun_Acc_Posted IS
    'Whether a voucher origin (BuildID) is another module''s and the posting interface is not writing. Called by the voucher integrity triggers.';
COMMENT ON FUNCTION dbo.Fun_Acc_VoucherLocked IS
    'Whether a voucher is checked or final. Called by dbo.Trg_Acc_DetailDocumentIntegrity.';
