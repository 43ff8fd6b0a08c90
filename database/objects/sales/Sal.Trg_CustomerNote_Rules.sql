-- Customer notes for every writer, the installation's role too:
-- - a note is written unconfirmed; a confirmation (status 2) changes the status and the confirmer and
--   nothing else;
-- - a confirmed or posted note (status 2 or 3) is not deleted and changes only by its own steps, each let
--   through by its switch: the return from confirmation (2 to 1, no confirmer: 'Sal.NoteCancelConfirm', by
--   Sal.SP_SetCustomerNoteStatus), the posting (2 to 3 with its voucher's number: 'Sal.NotePosting') and
--   its take-back (3 to 2, no number: 'Sal.NoteTakeBackPosting'); its lines and documents change for no
--   writer;
-- - a line that a receipt row takes (Sal.Tbl_RecieveInfo.DebtorCreditorId) is neither changed nor deleted,
--   so neither is its note.
-- A line or document writer share-locks its note, so a confirmation waits for it and it for a confirmation.
CREATE OR REPLACE FUNCTION Sal.Trg_CustomerNote_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_note integer;
    v_status integer;
    v_same boolean;
BEGIN
    IF TG_TABLE_NAME = 'tbl_customerdebtorcreditor' THEN
        IF TG_OP = 'INSERT' AND coalesce(NEW.StatusIndex, 0) >= 2 THEN
            RAISE EXCEPTION 'اعلامیه تایید شده قابل تغییر نیست.' USING ERRCODE = 'check_violation';
        ELSIF TG_OP = 'UPDATE' THEN
            v_same := (NEW.Company, NEW.Id, NEW.FiscalYear, NEW.Date, NEW.RefCustomer, NEW.IssuantId)
                      IS NOT DISTINCT FROM (OLD.Company, OLD.Id, OLD.FiscalYear, OLD.Date, OLD.RefCustomer, OLD.IssuantId);
            IF coalesce(OLD.StatusIndex, 0) >= 2 THEN
                IF NOT (v_same AND (
                        (OLD.StatusIndex = 2 AND NEW.StatusIndex = 1 AND NEW.SeconderId IS NULL
                         AND NEW.AdvertNo IS NOT DISTINCT FROM OLD.AdvertNo
                         AND Main.Fun_RuleSwitchedOff('Sal.NoteCancelConfirm'))
                     OR (OLD.StatusIndex = 2 AND NEW.StatusIndex = 3 AND NEW.AdvertNo IS NOT NULL
                         AND NEW.SeconderId IS NOT DISTINCT FROM OLD.SeconderId
                         AND Main.Fun_RuleSwitchedOff('Sal.NotePosting'))
                     OR (OLD.StatusIndex = 3 AND NEW.StatusIndex = 2 AND NEW.AdvertNo IS NULL
                         AND NEW.SeconderId IS NOT DISTINCT FROM OLD.SeconderId
                         AND Main.Fun_RuleSwitchedOff('Sal.NoteTakeBackPosting')))) THEN
                    RAISE EXCEPTION 'اعلامیه تایید شده قابل تغییر نیست.' USING ERRCODE = 'check_violation';
                END IF;
            ELSIF coalesce(NEW.StatusIndex, 0) >= 2
                  AND NOT (v_same AND NEW.StatusIndex = 2 AND NEW.AdvertNo IS NOT DISTINCT FROM OLD.AdvertNo) THEN
                RAISE EXCEPTION 'تایید اعلامیه جز وضعیت و تایید کننده چیزی را تغییر نمی دهد.'
                    USING ERRCODE = 'check_violation';
            END IF;
        ELSIF TG_OP = 'DELETE' AND coalesce(OLD.StatusIndex, 0) >= 2 THEN
            RAISE EXCEPTION 'اعلامیه تایید شده قابل حذف نیست.' USING ERRCODE = 'check_violation';
        END IF;
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    -- Lines and documents.
    IF TG_OP = 'UPDATE' AND (NEW.Company, NEW.RefId) IS DISTINCT FROM (OLD.Company, OLD.RefId) THEN
        RAISE EXCEPTION 'ردیف به اعلامیه دیگری منتقل نمی شود.' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP = 'DELETE' THEN
        v_company := OLD.Company;
        v_note := OLD.RefId;
    ELSE
        v_company := NEW.Company;
        v_note := NEW.RefId;
    END IF;
    -- The line under its own lock first, so that a receipt taking it at the same moment is seen
    -- (Sal.Trg_RecieveInfo_NoteLine holds it FOR SHARE).
    IF TG_TABLE_NAME = 'tbl_customerdebtorcreditorinfo' AND TG_OP <> 'INSERT' THEN
        PERFORM 1 FROM Sal.Tbl_CustomerDebtorCreditorInfo i WHERE i.Company = OLD.Company AND i.Id = OLD.Id FOR UPDATE;
    END IF;
    IF TG_TABLE_NAME = 'tbl_customerdebtorcreditorinfo' AND TG_OP <> 'INSERT'
       AND EXISTS (SELECT 1 FROM Sal.Tbl_RecieveInfo r WHERE r.Company = OLD.Company AND r.DebtorCreditorId = OLD.Id) THEN
        RAISE EXCEPTION 'از اعلامیه انتخابی در اطلاعات وصول استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT n.StatusIndex INTO v_status FROM Sal.Tbl_CustomerDebtorCreditor n
     WHERE n.Company = v_company AND n.Id = v_note FOR SHARE;
    -- A note being deleted takes its rows with it (a held one is not deleted).
    IF coalesce(v_status, 0) >= 2 THEN
        RAISE EXCEPTION 'اعلامیه تایید شده قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_CustomerNote_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_CustomerNote_Rules
    BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_CustomerDebtorCreditor
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_CustomerNote_Rules();
CREATE OR REPLACE TRIGGER Trg_CustomerNote_Rules
    BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_CustomerDebtorCreditorInfo
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_CustomerNote_Rules();
CREATE OR REPLACE TRIGGER Trg_CustomerNote_Rules
    BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_CustomerDebtorCreditorDocumentsInfo
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_CustomerNote_Rules();

COMMENT ON FUNCTION Sal.Trg_CustomerNote_Rules IS
    'Trigger function of Trg_CustomerNote_Rules.';
COMMENT ON TRIGGER Trg_CustomerNote_Rules ON Sal.Tbl_CustomerDebtorCreditor IS
    'A note is written unconfirmed; a confirmation changes only the status and the confirmer; a confirmed or posted note is not deleted and changes only by its return, posting or take-back.';
COMMENT ON TRIGGER Trg_CustomerNote_Rules ON Sal.Tbl_CustomerDebtorCreditorInfo IS
    'Lines of a confirmed or posted note, and lines a receipt row takes, stay.';
COMMENT ON TRIGGER Trg_CustomerNote_Rules ON Sal.Tbl_CustomerDebtorCreditorDocumentsInfo IS
    'Documents of a confirmed or posted note stay.';
