-- A service purchase document header is held for every writer, the installation role's direct statements
-- too:
-- - its company, key, kind and fiscal year never change, and System (a document made by another part of
--   the system) is set and cleared only by that code ('Buy.SystemDocument');
-- - a System document, and one past priced (states 4 and 5), keeps everything but what the state steps
--   write on it (state, confirmer, pricer, total, transfer stamp, modifier);
-- - it is stored at 2 or 3, never at 1 (the save works its state out from its rows), and goes back to 1
--   only by the cancellation of its confirmation ('Buy.ServiceCancelConfirm'); states 4 and 5 are reached
--   and left only by pricing and posting ('Buy.Pricing', 'Buy.Posting'; the posting's write-back of states
--   'Buy.PostingWriteBack');
-- - it is deleted only at state 1, when it is not a System document, no later document took one of its
--   rows and no goods document spread one as an order cost;
-- - its state, confirmer and pricer change only by those steps and the save ('Buy.ServiceStates');
-- - its transfer stamp (RegistryKey, dbo.SP_Buy_StampSent), once written, never changes.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_HeadDocument_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_steps constant text[] := ARRAY['indexstate', 'seconderid', 'pricerid', 'sumprice', 'registrykey',
                                     'modifyuser', 'modifydate'];
    v_system boolean;
    v_step boolean;
BEGIN
    -- The posting's own write-back and its take-back ('Buy.PostingWriteBack'): statements of the
    -- installation's posting functions that set the state alone, many documents at once.
    IF TG_OP = 'UPDATE' AND Main.Fun_RuleSwitchedOff('Buy.PostingWriteBack') THEN
        IF NEW.Company IS DISTINCT FROM OLD.Company OR NEW.RecNo IS DISTINCT FROM OLD.RecNo THEN
            RAISE EXCEPTION '%', 'شرکت، نوع و سال مالی سند قابل تغییر نیست.'
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
        END IF;
        RETURN NEW;
    END IF;
    v_system := Main.Fun_RuleSwitchedOff('Buy.SystemDocument');
    IF TG_OP = 'UPDATE' AND OLD.RegistryKey IS NOT NULL AND NEW.RegistryKey IS DISTINCT FROM OLD.RegistryKey THEN
        RAISE EXCEPTION '%', 'مهر ارسال سند تغییر نمی کند.'
            USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF OLD.System = 1 AND NOT v_system THEN
            RAISE EXCEPTION '%', 'این سند توسط سیستم صادر شده است و قابل حذف نمی باشد.'
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
        END IF;
        IF OLD.IndexState > 1 THEN
            RAISE EXCEPTION '%', 'سند در وضعیت "' || dbo.Fun_Buy_StateName(OLD.IndexState) || '" می باشد و قابل حذف نیست.'
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
        END IF;
        -- Its rows go with it, but not one a later document (a plaque cost document too) took.
        IF EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument d
                    WHERE d.Company = OLD.Company AND d.RefRecNo = OLD.RecNo
                      AND (EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument b WHERE b.Company = d.Company
                                      AND b.RecNoAdvert = d.DRecNo AND b.IndexAdvert = OLD.IndexDocument)
                           OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument b WHERE b.Company = d.Company
                                         AND b.RecNoAdvert = d.DRecNo AND b.IndexAdvert = OLD.IndexDocument)
                           OR EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument b WHERE b.Company = d.Company
                                         AND b.RecNoAdvert = d.DRecNo AND b.IndexAdvert = OLD.IndexDocument)
                           OR (OLD.IndexDocument = 1017 AND dbo.Fun_Ass_CostLineTaken(d.Company, 'Buy', d.DRecNo)))) THEN
            RAISE EXCEPTION '%', 'از سند فوق در عملیات های بعدی استفاده شده است.'
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
        END IF;
        -- Nor one a goods document spread as an order cost.
        IF EXISTS (SELECT 1 FROM Tbl_Buy_DetailDocument d
                     JOIN Tbl_Buy_CostCarryOrderBuy c ON c.Company = d.Company AND c.AdvertRecNo = d.DRecNo
                                                     AND c.AdvertIndex = OLD.IndexDocument
                    WHERE d.Company = OLD.Company AND d.RefRecNo = OLD.RecNo) THEN
            RAISE EXCEPTION '%', 'بر مبنای سند فوق تسهیم انجام شده و قابل تغییر نمی باشد.'
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
        END IF;
        RETURN OLD;
    END IF;
    v_step := Main.Fun_RuleSwitchedOff('Buy.Pricing') OR Main.Fun_RuleSwitchedOff('Buy.Posting');
    IF TG_OP = 'INSERT' THEN
        IF NEW.System = 1 AND NOT v_system THEN
            RAISE EXCEPTION '%', 'سند سیستمی را تنها خود سیستم صادر می کند.'
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', NEW.RecNo);
        END IF;
        IF NEW.IndexState NOT IN (2, 3) AND NOT v_system AND NOT v_step THEN
            RAISE EXCEPTION '%', 'سند خرید خدمات در وضعیت "' || dbo.Fun_Buy_StateName(NEW.IndexState)
                || '" ثبت نمی شود.' USING ERRCODE = 'check_violation', DETAIL = format('document %s', NEW.RecNo);
        END IF;
        RETURN NEW;
    END IF;

    IF NEW.Company IS DISTINCT FROM OLD.Company OR NEW.RecNo IS DISTINCT FROM OLD.RecNo
       OR NEW.IndexDocument IS DISTINCT FROM OLD.IndexDocument OR NEW.FiscalYear IS DISTINCT FROM OLD.FiscalYear THEN
        RAISE EXCEPTION '%', 'شرکت، نوع و سال مالی سند قابل تغییر نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
    END IF;
    IF NEW.System IS DISTINCT FROM OLD.System AND NOT v_system THEN
        RAISE EXCEPTION '%', 'سند سیستمی را تنها خود سیستم صادر می کند.'
            USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
    END IF;
    IF (OLD.IndexState >= 4 OR (OLD.System = 1 AND NOT v_system))
       AND (to_jsonb(OLD) - v_steps) IS DISTINCT FROM (to_jsonb(NEW) - v_steps) THEN
        RAISE EXCEPTION '%', CASE WHEN OLD.IndexState >= 4
                                  THEN 'سند در وضعیت "' || dbo.Fun_Buy_StateName(OLD.IndexState) || '" می باشد و قابل ویرایش نیست.'
                                  ELSE 'این سند توسط سیستم صادر شده است و قابل ویرایش نمی باشد.' END
            USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
    END IF;
    IF NEW.IndexState IS DISTINCT FROM OLD.IndexState THEN
        IF (OLD.IndexState >= 4 OR NEW.IndexState >= 4) AND NOT v_step THEN
            RAISE EXCEPTION '%', 'وضعیت "' || dbo.Fun_Buy_StateName(greatest(OLD.IndexState, NEW.IndexState))
                || '" را تنها قیمت گذاری و صدور سند حسابداری تغییر می دهد.'
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
        END IF;
        IF NEW.IndexState = 1 AND NOT Main.Fun_RuleSwitchedOff('Buy.ServiceCancelConfirm') THEN
            RAISE EXCEPTION '%', 'سند تنها با لغو تایید به وضعیت "موقت" برمی گردد.'
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
        END IF;
    END IF;
    -- The state, confirmer and pricer are the steps' alone: the save, the confirmation and its cancellation,
    -- pricing and posting.
    IF (NEW.IndexState, NEW.SeconderID, NEW.PricerID) IS DISTINCT FROM (OLD.IndexState, OLD.SeconderID, OLD.PricerID)
       AND NOT (v_step OR v_system OR Main.Fun_RuleSwitchedOff('Buy.ServiceStates')
                OR Main.Fun_RuleSwitchedOff('Buy.ServiceCancelConfirm')) THEN
        RAISE EXCEPTION '%', 'وضعیت سند خرید خدمات را تنها ذخیره، تایید، قیمت گذاری و صدور سند حسابداری تغییر می دهند.'
            USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_HeadDocument_State() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_HeadDocument_State BEFORE INSERT OR DELETE ON dbo.Tbl_Buy_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_HeadDocument_State();
-- The posting's write-back of states on thousands of documents does not call the function, which would
-- only find each document's key as it was: a statement that sets the state alone does not fire it (every
-- other column is named), and the state's rules hold for it in dbo.Trg_Buy_PostingMarks; under the
-- write-back's switch one that names another column passes when the document's key is as it was.
CREATE OR REPLACE TRIGGER Trg_Buy_HeadDocument_StateUpdate BEFORE UPDATE OF
    RecNo, Company, FiscalYear, IndexDocument, DocumentNo, DayNo, DocumentDate, NoDetection,
    DateDetection, IndexBase, RNFormal, RNGroupFormal, RNCostCenter, RNGroupCostFormal, RNProject,
    RNGroupProjectFormal, TypeBase, RefSale, RefDocument, SumPrice, IssuantID, SeconderID, PricerID,
    AutoPrice, FullDes, System, Selected, RefMaster, RegistryKey, ModifyUser, ModifyDate
    ON dbo.Tbl_Buy_HeadDocument
    FOR EACH ROW
    WHEN (NOT ((OLD.Company, OLD.RecNo) IS NOT DISTINCT FROM (NEW.Company, NEW.RecNo)
               AND Main.Fun_RuleSwitchedOff('Buy.PostingWriteBack')))
    EXECUTE FUNCTION dbo.Trg_Buy_HeadDocument_State();

COMMENT ON FUNCTION dbo.Trg_Buy_HeadDocument_State IS
    'Holds service purchase document headers by their state for every writer. Trigger function of Trg_Buy_HeadDocument_State.';
COMMENT ON TRIGGER Trg_Buy_HeadDocument_State ON dbo.Tbl_Buy_HeadDocument IS
    'A service purchase document is stored at 2 or 3, edited up to 3, deleted at 1, never edited or deleted when System (dbo.Trg_Buy_HeadDocument_State).';
COMMENT ON TRIGGER Trg_Buy_HeadDocument_StateUpdate ON dbo.Tbl_Buy_HeadDocument IS
    'An update of a service purchase document changes only what its state allows; the posting''s write-back only keeps its key (dbo.Trg_Buy_HeadDocument_State).';
