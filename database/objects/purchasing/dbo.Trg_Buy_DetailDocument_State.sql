-- A service purchase row is held for every writer, the installation role's direct statements too:
-- - it stays with its document and keeps its key;
-- - its state changes only by the save, the confirmation and its cancellation, pricing and posting
--   ('Buy.ServiceStates' and the steps' own rules);
-- - a posted row (state 5) changes only by posting and its take-back ('Buy.Posting') and is not removed;
-- - the rows of a System document, and of one past priced (4, 5), are neither added nor removed and keep
--   everything but their state and voucher reference, which only pricing and posting write ('Buy.Pricing',
--   'Buy.Posting'), and their account (with its text);
-- - a row a later document took, or whose amount pricing changed (dbo.Fun_Buy_RowHeldReason), keeps all but
--   its party, cost centre and activity (with their groups), its place, its state and account (with its
--   text), and the header's copies, and is not removed but with its document.
-- - its transfer stamp (DRegistryKey, dbo.SP_Buy_StampSent) is written on any row and never changes after;
-- - it takes no warehouse receipt: a receipt is named only for an item priced by specific identification,
--   and a service has no pricing method (a receipt stored before stays, and may be cleared).
-- Rows removed with their header (its own trigger decided) pass.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_DetailDocument_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_steps constant text[] := ARRAY['dindexstate', 'rnaccounting', 'accrnmoein', 'accdes', 'dregistrykey'];
    v_free constant text[] := ARRAY['rndformal', 'rndcostcenter', 'rndproject', 'drngroupformal',
                                    'drngroupcostformal', 'drngroupprojectformal', 'row', 'ddocumentdate',
                                    'ddayno', 'dfiscalyear', 'dindexstate', 'rnaccounting', 'accrnmoein', 'accdes',
                                    'dregistrykey'];
    v_row dbo.Tbl_Buy_DetailDocument%ROWTYPE;
    v_held boolean;
    v_step boolean;
    v_posting boolean;
    v_reason text;
    v_receipt boolean;
    h record;
BEGIN
    -- The posting's own write-back and its take-back ('Buy.PostingWriteBack'): statements of the
    -- installation's posting functions that set state and voucher reference alone, many rows at once.
    IF TG_OP = 'UPDATE' AND Main.Fun_RuleSwitchedOff('Buy.PostingWriteBack') THEN
        IF NEW.Company IS DISTINCT FROM OLD.Company OR NEW.DRecNo IS DISTINCT FROM OLD.DRecNo
           OR NEW.RefRecNo IS DISTINCT FROM OLD.RefRecNo THEN
            RAISE EXCEPTION '%', 'ردیف از سند خود جدا نمی شود.'
                USING ERRCODE = 'check_violation', DETAIL = format('row %s', OLD.DRecNo);
        END IF;
        RETURN NEW;
    END IF;
    v_row := CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    IF TG_OP <> 'DELETE' THEN
        v_receipt := coalesce(NEW.RecNoReceipt, 0) <> 0 OR coalesce(NEW.IndexReceipt, 0) <> 0
                     OR coalesce(NEW.NoReceipt, 0) <> 0;
        IF v_receipt AND (TG_OP = 'INSERT'
                          OR (coalesce(NEW.RecNoReceipt, 0), coalesce(NEW.IndexReceipt, 0), coalesce(NEW.NoReceipt, 0))
                             IS DISTINCT FROM
                             (coalesce(OLD.RecNoReceipt, 0), coalesce(OLD.IndexReceipt, 0), coalesce(OLD.NoReceipt, 0))) THEN
            RAISE EXCEPTION '%', 'ردیف خدمت رسید انبار نمی پذیرد: رسید تنها برای کالای با روش قیمت گذاری شناسایی ویژه انتخاب می شود.'
                USING ERRCODE = 'check_violation', DETAIL = format('row %s', NEW.DRecNo);
        END IF;
    END IF;
    v_posting := Main.Fun_RuleSwitchedOff('Buy.Posting');
    v_step := v_posting OR Main.Fun_RuleSwitchedOff('Buy.Pricing');
    SELECT d.IndexState, d.System, d.IndexDocument INTO h FROM (SELECT * FROM Tbl_Buy_HeadDocument d
                                                                        WHERE d.RecNo = v_row.RefRecNo OFFSET 0) d
     WHERE d.Company = v_row.Company;
    IF NOT FOUND THEN
        RETURN v_row;
    END IF;
    v_held := h.IndexState >= 4 OR (h.System = 1 AND NOT Main.Fun_RuleSwitchedOff('Buy.SystemDocument'));
    IF TG_OP = 'INSERT' THEN
        IF v_held THEN
            RAISE EXCEPTION '%', CASE WHEN h.IndexState >= 4
                                      THEN 'سند در وضعیت "' || dbo.Fun_Buy_StateName(h.IndexState) || '" می باشد و ردیفی به آن افزوده نمی شود.'
                                      ELSE 'این سند توسط سیستم صادر شده است و قابل ویرایش نمی باشد.' END
                USING ERRCODE = 'check_violation', DETAIL = format('row %s', NEW.DRecNo);
        END IF;
        IF NEW.DIndexState >= 4 AND NOT v_step THEN
            RAISE EXCEPTION '%', 'وضعیت ردیف را تنها قیمت گذاری و صدور سند حسابداری تغییر می دهد.'
                USING ERRCODE = 'check_violation', DETAIL = format('row %s', NEW.DRecNo);
        END IF;
        NEW.DIndexDocument := h.IndexDocument;
        RETURN NEW;
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF (OLD.DIndexState = 5 AND NOT v_posting) OR v_held THEN
            RAISE EXCEPTION '%', CASE WHEN OLD.DIndexState = 5 THEN 'ردیف در سند حسابداری ثبت شده است و قابل حذف نیست.'
                                      WHEN h.IndexState >= 4
                                      THEN 'سند در وضعیت "' || dbo.Fun_Buy_StateName(h.IndexState) || '" می باشد و ردیفی از آن حذف نمی شود.'
                                      ELSE 'این سند توسط سیستم صادر شده است و قابل ویرایش نمی باشد.' END
                USING ERRCODE = 'check_violation', DETAIL = format('row %s', OLD.DRecNo);
        END IF;
        v_reason := dbo.Fun_Buy_RowHeldReason(OLD.Company, OLD.DRecNo, h.IndexDocument);
        IF v_reason IS NOT NULL THEN
            RAISE EXCEPTION '%', v_reason USING ERRCODE = 'check_violation', DETAIL = format('row %s', OLD.DRecNo);
        END IF;
        RETURN OLD;
    END IF;

    IF NEW.Company IS DISTINCT FROM OLD.Company OR NEW.DRecNo IS DISTINCT FROM OLD.DRecNo
       OR NEW.RefRecNo IS DISTINCT FROM OLD.RefRecNo OR NEW.DIndexDocument IS DISTINCT FROM OLD.DIndexDocument THEN
        RAISE EXCEPTION '%', 'ردیف از سند خود جدا نمی شود.'
            USING ERRCODE = 'check_violation', DETAIL = format('row %s', OLD.DRecNo);
    END IF;
    IF OLD.DRegistryKey IS NOT NULL AND NEW.DRegistryKey IS DISTINCT FROM OLD.DRegistryKey THEN
        RAISE EXCEPTION '%', 'مهر ارسال ردیف تغییر نمی کند.'
            USING ERRCODE = 'check_violation', DETAIL = format('row %s', OLD.DRecNo);
    END IF;
    IF OLD.DIndexState = 5 AND NOT v_posting
       AND (to_jsonb(OLD) - 'dregistrykey') IS DISTINCT FROM (to_jsonb(NEW) - 'dregistrykey') THEN
        RAISE EXCEPTION '%', 'ردیف در سند حسابداری ثبت شده است و قابل تغییر نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('row %s', OLD.DRecNo);
    END IF;
    IF NEW.DIndexState IS DISTINCT FROM OLD.DIndexState AND (NEW.DIndexState >= 4 OR OLD.DIndexState >= 4 OR h.IndexState >= 4)
       AND NOT v_step THEN
        RAISE EXCEPTION '%', 'وضعیت ردیف را تنها قیمت گذاری و صدور سند حسابداری تغییر می دهد.'
            USING ERRCODE = 'check_violation', DETAIL = format('row %s', OLD.DRecNo);
    END IF;
    IF NEW.DIndexState IS DISTINCT FROM OLD.DIndexState
       AND NOT (v_step OR Main.Fun_RuleSwitchedOff('Buy.ServiceStates')
                OR Main.Fun_RuleSwitchedOff('Buy.ServiceCancelConfirm') OR Main.Fun_RuleSwitchedOff('Buy.SystemDocument')) THEN
        RAISE EXCEPTION '%', 'وضعیت ردیف را تنها ذخیره، تایید، قیمت گذاری و صدور سند حسابداری تغییر می دهند.'
            USING ERRCODE = 'check_violation', DETAIL = format('row %s', OLD.DRecNo);
    END IF;
    IF v_held AND (to_jsonb(OLD) - v_steps) IS DISTINCT FROM (to_jsonb(NEW) - v_steps) THEN
        RAISE EXCEPTION '%', CASE WHEN h.IndexState >= 4
                                  THEN 'سند در وضعیت "' || dbo.Fun_Buy_StateName(h.IndexState) || '" می باشد و قابل ویرایش نیست.'
                                  ELSE 'این سند توسط سیستم صادر شده است و قابل ویرایش نمی باشد.' END
            USING ERRCODE = 'check_violation', DETAIL = format('row %s', OLD.DRecNo);
    END IF;
    IF (to_jsonb(OLD) - v_free) IS DISTINCT FROM (to_jsonb(NEW) - v_free) THEN
        v_reason := dbo.Fun_Buy_RowHeldReason(OLD.Company, OLD.DRecNo, h.IndexDocument);
        IF v_reason IS NOT NULL THEN
            RAISE EXCEPTION '%', v_reason USING ERRCODE = 'check_violation', DETAIL = format('row %s', OLD.DRecNo);
        END IF;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_DetailDocument_State() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_DetailDocument_State BEFORE INSERT OR DELETE ON dbo.Tbl_Buy_DetailDocument
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_DetailDocument_State();
-- The posting's write-back of states on thousands of rows does not call the function, which would only
-- find each row's key as it was: a statement that sets the state and voucher reference alone does not
-- fire it (every other column is named), and their rules hold for it in dbo.Trg_Buy_PostingMarks; under
-- the write-back's switch one that names another column passes when the row's key is as it was.
CREATE OR REPLACE TRIGGER Trg_Buy_DetailDocument_StateUpdate BEFORE UPDATE OF
    DRecNo, RefRecNo, Company, Row, RecNoAdvert, IndexAdvert, AdvertNo, RNBarCode, RNService, RNScruple,
    Value, PriValue, ForValue, ValueTotal, RNDFormal, RNDCostCenter, RNDProject, DRNGroupFormal,
    DRNGroupCostFormal, DRNGroupProjectFormal, RecNoReceipt, IndexReceipt, NoReceipt, PrDate, ExDate,
    ConfDate, Des, RefWeight, SerialObject, DetectNumber, MethodsCode, DRefMaster, DRegistryKey,
    AccRNMoein, DDocumentDate, DDayNo, DFiscalYear, DIndexDocument, AccDes
    ON dbo.Tbl_Buy_DetailDocument
    FOR EACH ROW
    WHEN (NOT ((OLD.Company, OLD.DRecNo, OLD.RefRecNo) IS NOT DISTINCT FROM (NEW.Company, NEW.DRecNo, NEW.RefRecNo)
               AND Main.Fun_RuleSwitchedOff('Buy.PostingWriteBack')))
    EXECUTE FUNCTION dbo.Trg_Buy_DetailDocument_State();

COMMENT ON FUNCTION dbo.Trg_Buy_DetailDocument_State IS
    'Holds service purchase rows of held documents, posted rows and rows a later document took or pricing changed, for every writer. Trigger function of Trg_Buy_DetailDocument_State.';
COMMENT ON TRIGGER Trg_Buy_DetailDocument_State ON dbo.Tbl_Buy_DetailDocument IS
    'Held service purchase rows change only as their state allows (dbo.Trg_Buy_DetailDocument_State).';
COMMENT ON TRIGGER Trg_Buy_DetailDocument_StateUpdate ON dbo.Tbl_Buy_DetailDocument IS
    'An update of a held service purchase row changes only what its state allows; the posting''s write-back only keeps the row''s key (dbo.Trg_Buy_DetailDocument_State).';
