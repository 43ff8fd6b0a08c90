-- The lines of a checked or final voucher never change; those of a voucher another module posted change
-- only through the posting interface; those of a closed year's vouchers only through the year-end
-- functions, and those of a closing voucher under the next year's opening voucher not at all. A line that
-- moves to another voucher is held to the rules of both.
DROP FUNCTION IF EXISTS dbo.Fun_Acc_VoucherLocked(integer, integer);

-- Whether a voucher of that origin belongs to another module and the posting interface is not the writer
-- (Main.SP_SwitchRule 'posting').
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_Posted(p_buildid integer)
RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN coalesce(p_buildid, 2) IN (2, 8, 9) THEN false ELSE NOT Main.Fun_RuleSwitchedOff('posting') END
$$;

-- Why the lines of a voucher may not change (p_insert: lines only added), or null: by its header as it is
-- stored (dbo.Fun_Acc_LinesRefusal) or as it is about to be written (the voucher save holds a new voucher's
-- lines to it before it takes the numbers the header is written with).
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_HeadLinesRefusal(p_head dbo.Tbl_Acc_HeadDocumentAccounting, p_insert boolean)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_refusal text;
BEGIN
    IF dbo.Fun_Acc_Posted(p_head.BuildID) THEN
        RETURN 'سند صادر شده از سیستم دیگر فقط در همان سیستم قابل تغییر یا حذف است';
    END IF;
    IF p_head.DocumentStateNo >= 3 THEN
        RETURN 'سند بررسی شده یا دائمی قابل تغییر نیست';
    END IF;
    v_refusal := dbo.Fun_Acc_YearEndRefusal(p_head.Company, p_head.FiscalYear, p_head.RNArm, p_head.RecNo);
    -- The year-end functions write in a closed year, and issue a closing voucher after the next year's
    -- opening voucher; nothing changes a closing voucher's lines once that opening voucher is there.
    IF v_refusal IS NOT NULL
       AND (NOT Main.Fun_RuleSwitchedOff('yearend') OR (p_head.SystemDocument = 2 AND NOT p_insert)) THEN
        RETURN v_refusal;
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE FUNCTION dbo.Fun_Acc_LinesRefusal(p_company integer, p_recno integer, p_insert boolean)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_head Tbl_Acc_HeadDocumentAccounting;
BEGIN
    SELECT h.* INTO v_head FROM (SELECT * FROM Tbl_Acc_HeadDocumentAccounting h WHERE h.RecNo = p_recno OFFSET 0) h
        WHERE h.Company = p_company;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    RETURN dbo.Fun_Acc_HeadLinesRefusal(v_head, p_insert);
END $$;

-- A line's budget mark only decides whether budget reports count it: it needs its own right, and it may
-- change on any voucher when nothing else of the line changes (the statement trigger passes such a line).
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DetailDocumentIntegrity()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(514) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NEW;
END $$;

-- The rules are held once a statement, per voucher its lines join or leave (a line moved to another voucher
-- is held to the rules of both): a save's lines are many rows of one voucher. The vouchers are found by key.
DROP TRIGGER IF EXISTS Trg_Acc_DetailDocumentIntegrity_Insert ON Tbl_Acc_DetailDocumentAccounting;
DROP FUNCTION IF EXISTS dbo.Trg_Acc_DetailDocumentIntegrityInsert();
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DetailLinesIntegrity()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_voucher record;
    v_refusal text;
BEGIN
    IF TG_OP = 'INSERT' THEN
        -- The voucher save's lines of a new voucher, before its header: the save holds them to the rules
        -- under its numbering lock, and here no header would be found.
        IF Main.Fun_RuleSwitchedOff('voucher save new lines') THEN
            RETURN NULL;
        END IF;
        FOR v_voucher IN SELECT DISTINCT n.Company, n.RefRecNo FROM Integrity_New n ORDER BY 1, 2 LOOP
            v_refusal := dbo.Fun_Acc_LinesRefusal(v_voucher.Company, v_voucher.RefRecNo, true);
            EXIT WHEN v_refusal IS NOT NULL;
        END LOOP;
    ELSIF TG_OP = 'DELETE' THEN
        FOR v_voucher IN SELECT DISTINCT o.Company, o.RefRecNo FROM Integrity_Old o ORDER BY 1, 2 LOOP
            v_refusal := dbo.Fun_Acc_LinesRefusal(v_voucher.Company, v_voucher.RefRecNo, false);
            EXIT WHEN v_refusal IS NOT NULL;
        END LOOP;
    ELSIF NOT EXISTS (SELECT n.Company, n.DRecNo, n.BudgetReporting FROM Integrity_New n
                      EXCEPT
                      SELECT o.Company, o.DRecNo, o.BudgetReporting FROM Integrity_Old o) THEN
        -- No line's budget mark changed under its key: every line is held to its vouchers' rules. Asked
        -- first by a set difference, which no plan makes grow with the square of the rows (the statement's
        -- plan is kept from its first, small, transition tables).
        FOR v_voucher IN SELECT o.Company, o.RefRecNo FROM Integrity_Old o
                         UNION
                         SELECT n.Company, n.RefRecNo FROM Integrity_New n
                         ORDER BY 1, 2 LOOP
            v_refusal := dbo.Fun_Acc_LinesRefusal(v_voucher.Company, v_voucher.RefRecNo, false);
            EXIT WHEN v_refusal IS NOT NULL;
        END LOOP;
    ELSE
        -- A line whose key stays and whose budget mark alone changed passes; every other line, also one
        -- rewritten as it was, is held to its vouchers' rules. Each old line is paired with its line as the
        -- statement left it, looked up by its key, and the passing lines are taken out by a set difference:
        -- linear, so the plan kept from the session's first (small) statement serves one of any size.
        FOR v_voucher IN
            WITH Marked AS MATERIALIZED (
                SELECT n.Company, n.DRecNo, n.RefRecNo FROM Integrity_Old o
                  JOIN LATERAL (SELECT d.* FROM Tbl_Acc_DetailDocumentAccounting d
                                 WHERE d.DRecNo = o.DRecNo OFFSET 0) n ON n.Company = o.Company
                 WHERE n.BudgetReporting IS DISTINCT FROM o.BudgetReporting
                   AND to_jsonb(n) - 'budgetreporting' = to_jsonb(o) - 'budgetreporting')
            SELECT DISTINCT x.Company, x.RefRecNo FROM (
                SELECT o.Company, o.DRecNo, o.RefRecNo FROM Integrity_Old o
                UNION
                SELECT n.Company, n.DRecNo, n.RefRecNo FROM Integrity_New n
                EXCEPT
                SELECT m.Company, m.DRecNo, m.RefRecNo FROM Marked m) x
            ORDER BY 1, 2 LOOP
            v_refusal := dbo.Fun_Acc_LinesRefusal(v_voucher.Company, v_voucher.RefRecNo, false);
            EXIT WHEN v_refusal IS NOT NULL;
        END LOOP;
    END IF;
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_DetailDocumentIntegrity
    BEFORE UPDATE ON Tbl_Acc_DetailDocumentAccounting
    FOR EACH ROW WHEN (OLD.BudgetReporting IS DISTINCT FROM NEW.BudgetReporting)
    EXECUTE FUNCTION dbo.Trg_Acc_DetailDocumentIntegrity();
-- Transition-table triggers cannot be replaced in place: the file's one transaction drops and makes them.
DROP TRIGGER IF EXISTS Trg_Acc_DetailLinesIntegrity_Insert ON Tbl_Acc_DetailDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_DetailLinesIntegrity_Update ON Tbl_Acc_DetailDocumentAccounting;
DROP TRIGGER IF EXISTS Trg_Acc_DetailLinesIntegrity_Delete ON Tbl_Acc_DetailDocumentAccounting;
CREATE TRIGGER Trg_Acc_DetailLinesIntegrity_Insert AFTER INSERT ON Tbl_Acc_DetailDocumentAccounting
    REFERENCING NEW TABLE AS Integrity_New
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Acc_DetailLinesIntegrity();
CREATE TRIGGER Trg_Acc_DetailLinesIntegrity_Update AFTER UPDATE ON Tbl_Acc_DetailDocumentAccounting
    REFERENCING OLD TABLE AS Integrity_Old NEW TABLE AS Integrity_New
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Acc_DetailLinesIntegrity();
CREATE TRIGGER Trg_Acc_DetailLinesIntegrity_Delete AFTER DELETE ON Tbl_Acc_DetailDocumentAccounting
    REFERENCING OLD TABLE AS Integrity_Old
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Acc_DetailLinesIntegrity();

COMMENT ON FUNCTION dbo.Trg_Acc_DetailDocumentIntegrity IS
    'Refuses a change of a voucher line''s budget mark to a user without right 514.';
COMMENT ON TRIGGER Trg_Acc_DetailDocumentIntegrity ON Tbl_Acc_DetailDocumentAccounting IS
    'Asks right 514 for a change of a line''s budget mark (dbo.Trg_Acc_DetailDocumentIntegrity).';
COMMENT ON FUNCTION dbo.Fun_Acc_HeadLinesRefusal IS
    'Why the lines of a voucher with that header may not change, or null. Called by dbo.Fun_Acc_LinesRefusal and dbo.SP_Acc_AdoptVoucherLines.';
COMMENT ON FUNCTION dbo.Fun_Acc_LinesRefusal IS
    'Why the lines of a checked, final, posted or closed-year voucher may not change, or null. Called by dbo.Trg_Acc_DetailLinesIntegrity.';
COMMENT ON FUNCTION dbo.Trg_Acc_DetailLinesIntegrity IS
    'Refuses any change to the lines of a checked, final, posted or closed-year voucher (see the file''s head), except of the budget mark alone, once a statement per voucher.';
COMMENT ON TRIGGER Trg_Acc_DetailLinesIntegrity_Insert ON Tbl_Acc_DetailDocumentAccounting IS
    'Refuses new lines on checked, final, posted and closed-year vouchers (dbo.Trg_Acc_DetailLinesIntegrity).';
COMMENT ON TRIGGER Trg_Acc_DetailLinesIntegrity_Update ON Tbl_Acc_DetailDocumentAccounting IS
    'Refuses changed lines of checked, final, posted and closed-year vouchers (dbo.Trg_Acc_DetailLinesIntegrity).';
COMMENT ON TRIGGER Trg_Acc_DetailLinesIntegrity_Delete ON Tbl_Acc_DetailDocumentAccounting IS
    'Refuses deleted lines of checked, final, posted and closed-year vouchers (dbo.Trg_Acc_DetailLinesIntegrity).';
COMMENT ON FUNCTION dbo.Fun_Acc_Posted IS
    'Whether a voucher origin (BuildID) is another module''s and the posting interface is not writing. Called by the voucher integrity triggers.';
