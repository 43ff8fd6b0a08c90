-- A warehouse document row at state 2 or above (confirmed 2, priced 3, part posted 4, posted 5) is held
-- for every writer, the installation role's direct statements too:
-- - what it holds (Clr.Fun_DetailDocumentFrozen: item and unit, both quantities, document, warehouse and
--   place, date, base and receipt, attributes and dates, counterpart, cost centre and project, weighing,
--   description; from 4 its quantity account) never changes; its prices live in the price rows and the
--   stock card, which pricing writes;
-- - the posting reference RNAccounting changes only under the posting ('Clr.Posting') or its take-back;
-- - the state moves forward freely (confirmation, pricing, posting are steps that check their rights), and
--   back only through the step that owns the move, which switches its rule off (Main.SP_SwitchRule) inside
--   its own definer function after checking its right: to 1 from 2 or 3 by the cancellation of the
--   confirmation ('Clr.CancelConfirm'), from 4 or 5 to 3 or 4 by the posting's take-back
--   ('Clr.TakeBackPosting'), between 2 and 5 by pricing and its take-back ('Clr.PricingState');
-- - it is not deleted but by a step that deletes confirmed documents ('Clr.DeleteConfirmed': the
--   cancellation's system stock-count documents, the year's opening and closing documents);
-- - a year-opening row (kind 1001) not posted changes its counterpart, cost centre and project (with their
--   groups) alone under the year-opening update ('Clr.OpeningDimensions').
-- Row, AdvertNo, NoReceipt, AccRNMoein and AccDes below 4, DRefMaster and DRegistryKey stay free.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_DetailDocument_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_part text;
    v_back boolean;
    v_kept Tbl_Clr_DetailDocument%ROWTYPE;
BEGIN
    IF OLD.DIndexState < 2 THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'DELETE' THEN
        IF NOT Main.Fun_RuleSwitchedOff('Clr.DeleteConfirmed') THEN
            RAISE EXCEPTION '%', 'ردیف ' || coalesce(OLD.Row::text, '') || ' در وضعیت "'
                || Clr.Fun_DocumentStateName(OLD.DIndexState) || '" می باشد و قابل حذف نیست.'
                USING ERRCODE = 'check_violation', DETAIL = format('row %s of document %s', OLD.DRecNo, OLD.RefRecNo);
        END IF;
        RETURN OLD;
    END IF;
    IF NEW.DIndexState < OLD.DIndexState THEN
        v_back := CASE WHEN NEW.DIndexState <= 1 THEN OLD.DIndexState <= 3 AND Main.Fun_RuleSwitchedOff('Clr.CancelConfirm')
                       ELSE (OLD.DIndexState >= 4 AND NEW.DIndexState >= 3 AND Main.Fun_RuleSwitchedOff('Clr.TakeBackPosting'))
                            OR Main.Fun_RuleSwitchedOff('Clr.PricingState') END;
        IF NOT v_back THEN
            RAISE EXCEPTION '%', 'ردیف ' || coalesce(OLD.Row::text, '') || ' در وضعیت "'
                || Clr.Fun_DocumentStateName(OLD.DIndexState) || '" می باشد و وضعیت آن جز با برگشت از همان مرحله برنمی گردد.'
                USING ERRCODE = 'check_violation', DETAIL = format('row %s of document %s', OLD.DRecNo, OLD.RefRecNo);
        END IF;
    END IF;
    v_part := Clr.Fun_DetailDocumentFrozen(OLD, NEW);
    IF v_part IS NOT NULL AND OLD.DIndexDocument = 1001 AND OLD.DIndexState < 4
       AND Main.Fun_RuleSwitchedOff('Clr.OpeningDimensions') THEN
        v_kept := NEW;
        v_kept.RNDFormal := OLD.RNDFormal;
        v_kept.DRNGroupFormal := OLD.DRNGroupFormal;
        v_kept.RNDCostCenter := OLD.RNDCostCenter;
        v_kept.DRNGroupCostFormal := OLD.DRNGroupCostFormal;
        v_kept.RNDProject := OLD.RNDProject;
        v_kept.DRNGroupProjectFormal := OLD.DRNGroupProjectFormal;
        v_part := Clr.Fun_DetailDocumentFrozen(OLD, v_kept);
    END IF;
    IF v_part IS NULL AND OLD.RNAccounting IS DISTINCT FROM NEW.RNAccounting
       AND NOT Main.Fun_RuleSwitchedOff('Clr.Posting') AND NOT Main.Fun_RuleSwitchedOff('Clr.TakeBackPosting') THEN
        v_part := 'سند حسابداری';
    END IF;
    IF v_part IS NOT NULL THEN
        RAISE EXCEPTION '%', CASE OLD.DIndexState WHEN 2 THEN 'رکورد انتخابی در وضعیت تایید می باشد.'
                                                  WHEN 3 THEN 'رکورد انتخابی در وضعیت  قیمت گذاری می باشد.'
                                                  ELSE 'رکورد انتخابی در وضعیت ' || Clr.Fun_DocumentStateName(OLD.DIndexState)
                                                       || ' می باشد.' END
            USING ERRCODE = 'check_violation',
                  DETAIL = format('%s of row %s (%s) of document %s cannot change', v_part, OLD.Row, OLD.DRecNo, OLD.RefRecNo);
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_DetailDocument_State() FROM PUBLIC;

-- Fired only for the rows it holds: an open document's rows (the most a save or delete writes) pass by the
-- trigger's condition without a call each.
CREATE OR REPLACE TRIGGER Trg_Clr_DetailDocument_State BEFORE UPDATE OR DELETE ON Tbl_Clr_DetailDocument
    FOR EACH ROW WHEN (NOT coalesce(OLD.DIndexState < 2, false))
    EXECUTE FUNCTION Clr.Trg_Clr_DetailDocument_State();

COMMENT ON FUNCTION Clr.Trg_Clr_DetailDocument_State IS
    'Holds confirmed, priced and posted warehouse document rows for every writer; lets their state back only through its own step. Trigger function of Trg_Clr_DetailDocument_State.';
COMMENT ON TRIGGER Trg_Clr_DetailDocument_State ON Tbl_Clr_DetailDocument IS
    'A confirmed row keeps what it holds; its state goes back only through cancellation, take-back or pricing (Clr.Trg_Clr_DetailDocument_State).';
