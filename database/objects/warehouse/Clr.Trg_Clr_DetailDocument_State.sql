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
-- A change is checked once a statement over its old rows and the rows it left (one query, whatever its size),
-- raising to refuse: the first held row the statement breaks, in document and row order, names the refusal.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_DetailDocument_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_bad record;
    v_cancel boolean;
    v_takeback boolean;
    v_pricing boolean;
    v_posting boolean;
    v_opening boolean;
    v_stateonly boolean;
BEGIN
    -- A delete row by row, before the row goes.
    IF TG_OP = 'DELETE' THEN
        IF NOT Main.Fun_RuleSwitchedOff('Clr.DeleteConfirmed') THEN
            RAISE EXCEPTION '%', 'ردیف ' || coalesce(OLD.Row::text, '') || ' در وضعیت "'
                || Clr.Fun_DocumentStateName(OLD.DIndexState) || '" می باشد و قابل حذف نیست.'
                USING ERRCODE = 'check_violation', DETAIL = format('row %s of document %s', OLD.DRecNo, OLD.RefRecNo);
        END IF;
        RETURN OLD;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM clr_held_old o WHERE NOT coalesce(o.DIndexState < 2, false)) THEN
        RETURN NULL;
    END IF;
    v_cancel := Main.Fun_RuleSwitchedOff('Clr.CancelConfirm');
    v_takeback := Main.Fun_RuleSwitchedOff('Clr.TakeBackPosting');
    v_pricing := Main.Fun_RuleSwitchedOff('Clr.PricingState');
    v_posting := Main.Fun_RuleSwitchedOff('Clr.Posting');
    v_opening := Main.Fun_RuleSwitchedOff('Clr.OpeningDimensions');
    -- the posting's marking, which sets states and references alone: nothing held can have changed
    v_stateonly := Main.Fun_RuleSwitchedOff('Clr.StateOnly');
    -- An old row pairs with the row of its key as the statement left it, looked up by its key (linear, and the
    -- plan kept for the function serves a statement of any size); a held row whose key the statement
    -- changed pairs with none, and its key is the first part it changes (so no change of keys gets past: one
    -- of the rows whose key moved is left without its pair).
    SELECT o.Row, o.DRecNo, o.RefRecNo, o.DIndexState, b.Back, coalesce(p.Part, 'سند حسابداری') AS Part
      INTO v_bad
      FROM clr_held_old o
      LEFT JOIN LATERAL (SELECT d.* FROM Tbl_Clr_DetailDocument d
                          WHERE d.DRecNo = o.DRecNo OFFSET 0) n ON n.Company = o.Company
     CROSS JOIN LATERAL (
        SELECT coalesce(n.DIndexState < o.DIndexState
                        AND NOT CASE WHEN n.DIndexState <= 1 THEN o.DIndexState <= 3 AND v_cancel
                                     ELSE (o.DIndexState >= 4 AND n.DIndexState >= 3 AND v_takeback) OR v_pricing
                                END, false) AS Back,
               CASE WHEN NOT v_stateonly OR n.DRecNo IS NULL
                    THEN Clr.Fun_DetailDocumentFrozen(ROW(o.*)::Tbl_Clr_DetailDocument, ROW(n.*)::Tbl_Clr_DetailDocument)
               END AS Frozen) b
     -- Under the year-opening update a year-opening row not posted may change its counterpart, cost centre
     -- and project: it is held to the rest as if those were left as they were.
     CROSS JOIN LATERAL (
        SELECT CASE WHEN b.Frozen IS NOT NULL AND v_opening AND o.DIndexDocument = 1001 AND o.DIndexState < 4
                    THEN Clr.Fun_DetailDocumentFrozen(ROW(o.*)::Tbl_Clr_DetailDocument,
                             jsonb_populate_record(ROW(n.*)::Tbl_Clr_DetailDocument,
                                 jsonb_build_object('rndformal', o.RNDFormal, 'drngroupformal', o.DRNGroupFormal,
                                                    'rndcostcenter', o.RNDCostCenter,
                                                    'drngroupcostformal', o.DRNGroupCostFormal,
                                                    'rndproject', o.RNDProject,
                                                    'drngroupprojectformal', o.DRNGroupProjectFormal)))
                    ELSE b.Frozen END AS Part) p
     WHERE NOT coalesce(o.DIndexState < 2, false)
       AND (b.Back OR p.Part IS NOT NULL
            OR (o.RNAccounting IS DISTINCT FROM n.RNAccounting AND NOT v_posting AND NOT v_takeback))
     ORDER BY o.RefRecNo, o.Row, o.DRecNo LIMIT 1;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    IF v_bad.Back THEN
        RAISE EXCEPTION '%', 'ردیف ' || coalesce(v_bad.Row::text, '') || ' در وضعیت "'
            || Clr.Fun_DocumentStateName(v_bad.DIndexState) || '" می باشد و وضعیت آن جز با برگشت از همان مرحله برنمی گردد.'
            USING ERRCODE = 'check_violation', DETAIL = format('row %s of document %s', v_bad.DRecNo, v_bad.RefRecNo);
    END IF;
    RAISE EXCEPTION '%', CASE v_bad.DIndexState WHEN 2 THEN 'رکورد انتخابی در وضعیت تایید می باشد.'
                                                WHEN 3 THEN 'رکورد انتخابی در وضعیت  قیمت گذاری می باشد.'
                                                ELSE 'رکورد انتخابی در وضعیت ' || Clr.Fun_DocumentStateName(v_bad.DIndexState)
                                                     || ' می باشد.' END
        USING ERRCODE = 'check_violation',
              DETAIL = format('%s of row %s (%s) of document %s cannot change', v_bad.Part, v_bad.Row, v_bad.DRecNo,
                              v_bad.RefRecNo);
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_DetailDocument_State() FROM PUBLIC;

-- Once a statement, before the table's other statement triggers (by name), so that a held row's refusal
-- comes first as it did when the rule was checked row by row.
DROP TRIGGER IF EXISTS Trg_Clr_DetailDocument_State ON Tbl_Clr_DetailDocument;
CREATE OR REPLACE TRIGGER Trg_Clr_A_DetailDocument_State AFTER UPDATE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS clr_held_old NEW TABLE AS clr_held_new
    FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_DetailDocument_State();
-- A delete row by row, only for the rows it holds: an open document's rows (the most a delete takes) pass by
-- the trigger's condition without a call each.
CREATE OR REPLACE TRIGGER Trg_Clr_DetailDocument_StateGone BEFORE DELETE ON Tbl_Clr_DetailDocument
    FOR EACH ROW WHEN (NOT coalesce(OLD.DIndexState < 2, false)) EXECUTE FUNCTION Clr.Trg_Clr_DetailDocument_State();

COMMENT ON FUNCTION Clr.Trg_Clr_DetailDocument_State IS
    'Holds confirmed, priced and posted warehouse document rows for every writer; lets their state back only through its own step. Trigger function of Trg_Clr_A_DetailDocument_State and Trg_Clr_DetailDocument_StateGone.';
COMMENT ON TRIGGER Trg_Clr_A_DetailDocument_State ON Tbl_Clr_DetailDocument IS
    'A confirmed row keeps what it holds; its state goes back only through cancellation, take-back or pricing (Clr.Trg_Clr_DetailDocument_State).';
COMMENT ON TRIGGER Trg_Clr_DetailDocument_StateGone ON Tbl_Clr_DetailDocument IS
    'A confirmed row is deleted only by a step that deletes confirmed documents (Clr.Trg_Clr_DetailDocument_State).';
