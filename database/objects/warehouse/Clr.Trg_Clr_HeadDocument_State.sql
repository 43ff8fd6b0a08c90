-- A warehouse document header at state 2 or above is held for every writer, the installation role's direct
-- statements too, as the document window holds it (edit-locked from 2, not edited at all from 4):
-- - from 2 (confirmed, priced): the company, key, kind, fiscal year, date and day sequence, warehouse, base
--   kind, issuer, system mark and confirmer never change, nor the pricing basis (AutoPrice, PriceMethod)
--   while a row is priced; the number follows renumbering (which refuses posted documents), and the
--   counterpart, cost centre, project and their groups, detection number and date, contract, sale, "selected"
--   mark, total and description stay editable, as the window leaves them;
-- - from 4 (part posted, posted): all of these too, and the pricer changes only with the state;
-- - the state moves forward freely, and back only through the step that owns the move, with its rule
--   switched off inside its own definer function after checking its right: to 1 from 2 or 3 by the
--   cancellation of the confirmation ('Clr.CancelConfirm', which clears the confirmer and, for a goods
--   request, its confirmation date), from 4 or 5 to 3 or 4 by the posting's take-back ('Clr.TakeBackPosting'),
--   between 2 and 5 by pricing and its take-back ('Clr.PricingState');
-- - it is not deleted but by a step that deletes confirmed documents ('Clr.DeleteConfirmed').
-- Always free: ModifyUser, ModifyDate, the edit lock (LockPid, LockUserID), the long description FullDes,
-- the transfer marks (Statuspost, RegistryKey, RefMaster) and SumValues, DetailCount, RefDocument.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_HeadDocument_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_part text;
    v_back boolean;
    v_cancel boolean := false;
BEGIN
    IF OLD.IndexState < 2 THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF NOT Main.Fun_RuleSwitchedOff('Clr.DeleteConfirmed') THEN
            RAISE EXCEPTION '%', 'سند در وضعیت "' || Clr.Fun_DocumentStateName(OLD.IndexState)
                || '" می باشد و قابل حذف نیست.'
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
        END IF;
        RETURN OLD;
    END IF;
    IF NEW.IndexState < OLD.IndexState THEN
        v_cancel := NEW.IndexState <= 1 AND OLD.IndexState <= 3 AND Main.Fun_RuleSwitchedOff('Clr.CancelConfirm');
        v_back := CASE WHEN NEW.IndexState <= 1 THEN v_cancel
                       ELSE (OLD.IndexState >= 4 AND NEW.IndexState >= 3 AND Main.Fun_RuleSwitchedOff('Clr.TakeBackPosting'))
                            OR Main.Fun_RuleSwitchedOff('Clr.PricingState') END;
        IF NOT v_back THEN
            RAISE EXCEPTION '%', 'سند در وضعیت "' || Clr.Fun_DocumentStateName(OLD.IndexState)
                || '" می باشد و وضعیت آن جز با برگشت از همان مرحله برنمی گردد.'
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
        END IF;
    END IF;
    v_part := CASE
        WHEN OLD.Company IS DISTINCT FROM NEW.Company OR OLD.RecNo IS DISTINCT FROM NEW.RecNo
             OR OLD.IndexDocument IS DISTINCT FROM NEW.IndexDocument OR OLD.IndexBase IS DISTINCT FROM NEW.IndexBase
             OR OLD.System IS DISTINCT FROM NEW.System
            THEN 'نوع سند'
        WHEN OLD.FiscalYear IS DISTINCT FROM NEW.FiscalYear OR OLD.DayNo IS DISTINCT FROM NEW.DayNo
             OR (OLD.DocumentDate IS DISTINCT FROM NEW.DocumentDate AND NOT (v_cancel AND OLD.IndexDocument = 1163))
            THEN 'تاریخ'
        WHEN OLD.RNCellar IS DISTINCT FROM NEW.RNCellar THEN 'انبار'
        WHEN OLD.IssuantID IS DISTINCT FROM NEW.IssuantID
             OR (OLD.SeconderID IS DISTINCT FROM NEW.SeconderID AND NOT v_cancel)
            THEN 'صادر کننده و تایید کننده'
        WHEN (OLD.AutoPrice IS DISTINCT FROM NEW.AutoPrice OR OLD.PriceMethod IS DISTINCT FROM NEW.PriceMethod)
             AND (OLD.IndexState >= 3 OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                                                  WHERE d.Company = OLD.Company AND d.RefRecNo = OLD.RecNo
                                                    AND d.DIndexState >= 3))
            THEN 'مبنای قیمت گذاری'
        WHEN OLD.IndexState < 4 THEN NULL
        WHEN OLD.DocumentNo IS DISTINCT FROM NEW.DocumentNo THEN 'شماره سند'
        WHEN OLD.RNFormal IS DISTINCT FROM NEW.RNFormal OR OLD.RNCostCenter IS DISTINCT FROM NEW.RNCostCenter
             OR OLD.RNProject IS DISTINCT FROM NEW.RNProject OR OLD.RNGroupFormal IS DISTINCT FROM NEW.RNGroupFormal
             OR OLD.RNGroupCostFormal IS DISTINCT FROM NEW.RNGroupCostFormal
             OR OLD.RNGroupProjectFormal IS DISTINCT FROM NEW.RNGroupProjectFormal
            THEN 'طرف مقابل'
        WHEN OLD.SumPrice IS DISTINCT FROM NEW.SumPrice THEN 'مبلغ'
        WHEN OLD.DateDetection IS DISTINCT FROM NEW.DateDetection OR OLD.NoDetection IS DISTINCT FROM NEW.NoDetection
             OR OLD.RefTreaty IS DISTINCT FROM NEW.RefTreaty OR OLD.RefSale IS DISTINCT FROM NEW.RefSale
             OR OLD.RefIndexBase IS DISTINCT FROM NEW.RefIndexBase OR OLD.RqstDate IS DISTINCT FROM NEW.RqstDate
             OR OLD.Selected IS DISTINCT FROM NEW.Selected OR OLD.Des IS DISTINCT FROM NEW.Des
            THEN 'مشخصات سند'
        WHEN OLD.PricerID IS DISTINCT FROM NEW.PricerID AND OLD.IndexState = NEW.IndexState THEN 'قیمت گذار'
    END;
    IF v_part IS NOT NULL THEN
        RAISE EXCEPTION '%', 'سند در وضعیت "' || Clr.Fun_DocumentStateName(OLD.IndexState) || '" می باشد و '
            || v_part || ' آن قابل تغییر نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_HeadDocument_State() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Clr_HeadDocument_State BEFORE UPDATE OR DELETE ON Tbl_Clr_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_HeadDocument_State();

COMMENT ON FUNCTION Clr.Trg_Clr_HeadDocument_State IS
    'Holds confirmed, priced and posted warehouse document headers for every writer; lets their state back only through its own step. Trigger function of Trg_Clr_HeadDocument_State.';
COMMENT ON TRIGGER Trg_Clr_HeadDocument_State ON Tbl_Clr_HeadDocument IS
    'A confirmed header keeps its date, warehouse and kind (all of it once posted); its state goes back only through cancellation, take-back or pricing (Clr.Trg_Clr_HeadDocument_State).';
