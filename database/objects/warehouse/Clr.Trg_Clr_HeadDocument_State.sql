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
-- A change is checked once a statement over its old rows and the rows it left (one query, whatever its size),
-- raising to refuse: the first held header the statement breaks, in key order, names the refusal.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_HeadDocument_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_bad record;
    v_cancel boolean;
    v_takeback boolean;
    v_pricing boolean;
BEGIN
    -- A delete row by row, before the row goes (and before the keys that refer to it are checked).
    IF TG_OP = 'DELETE' THEN
        IF NOT Main.Fun_RuleSwitchedOff('Clr.DeleteConfirmed') THEN
            RAISE EXCEPTION '%', 'سند در وضعیت "' || Clr.Fun_DocumentStateName(OLD.IndexState)
                || '" می باشد و قابل حذف نیست.'
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', OLD.RecNo);
        END IF;
        RETURN OLD;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM clr_held_old o WHERE NOT coalesce(o.IndexState < 2, false)) THEN
        RETURN NULL;
    END IF;
    v_cancel := Main.Fun_RuleSwitchedOff('Clr.CancelConfirm');
    v_takeback := Main.Fun_RuleSwitchedOff('Clr.TakeBackPosting');
    v_pricing := Main.Fun_RuleSwitchedOff('Clr.PricingState');
    -- An old header pairs with the header of its key as the statement left it, looked up by its key (linear,
    -- and the plan kept for the function serves a statement of any size); a held header whose key the
    -- statement changed pairs with none, and its key is the first part it changes (no change of keys gets
    -- past: one of the headers whose key moved is left without its pair).
    SELECT o.RecNo, o.IndexState, NOT coalesce(c.Back, true) AS Back, p.Part
      INTO v_bad
      FROM clr_held_old o
      LEFT JOIN LATERAL (SELECT h.* FROM Tbl_Clr_HeadDocument h
                          WHERE h.RecNo = o.RecNo OFFSET 0) n ON n.Company = o.Company
     CROSS JOIN LATERAL (SELECT coalesce(n.IndexState < o.IndexState AND n.IndexState <= 1 AND o.IndexState <= 3
                                         AND v_cancel, false) AS Cancel) k
     CROSS JOIN LATERAL (SELECT CASE WHEN n.IndexState < o.IndexState THEN
                                    CASE WHEN n.IndexState <= 1 THEN k.Cancel
                                         ELSE (o.IndexState >= 4 AND n.IndexState >= 3 AND v_takeback) OR v_pricing END
                                END AS Back) c
     CROSS JOIN LATERAL (SELECT CASE
        WHEN n.RecNo IS NULL OR o.IndexDocument IS DISTINCT FROM n.IndexDocument
             OR o.IndexBase IS DISTINCT FROM n.IndexBase OR o.System IS DISTINCT FROM n.System
            THEN 'نوع سند'
        WHEN o.FiscalYear IS DISTINCT FROM n.FiscalYear OR o.DayNo IS DISTINCT FROM n.DayNo
             OR (o.DocumentDate IS DISTINCT FROM n.DocumentDate AND NOT (k.Cancel AND o.IndexDocument = 1163))
            THEN 'تاریخ'
        WHEN o.RNCellar IS DISTINCT FROM n.RNCellar THEN 'انبار'
        WHEN o.IssuantID IS DISTINCT FROM n.IssuantID
             OR (o.SeconderID IS DISTINCT FROM n.SeconderID AND NOT k.Cancel)
            THEN 'صادر کننده و تایید کننده'
        WHEN (o.AutoPrice IS DISTINCT FROM n.AutoPrice OR o.PriceMethod IS DISTINCT FROM n.PriceMethod)
             AND (o.IndexState >= 3 OR EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                                                WHERE d.Company = o.Company AND d.RefRecNo = o.RecNo
                                                  AND d.DIndexState >= 3))
            THEN 'مبنای قیمت گذاری'
        WHEN o.IndexState < 4 THEN NULL
        WHEN o.DocumentNo IS DISTINCT FROM n.DocumentNo THEN 'شماره سند'
        WHEN o.RNFormal IS DISTINCT FROM n.RNFormal OR o.RNCostCenter IS DISTINCT FROM n.RNCostCenter
             OR o.RNProject IS DISTINCT FROM n.RNProject OR o.RNGroupFormal IS DISTINCT FROM n.RNGroupFormal
             OR o.RNGroupCostFormal IS DISTINCT FROM n.RNGroupCostFormal
             OR o.RNGroupProjectFormal IS DISTINCT FROM n.RNGroupProjectFormal
            THEN 'طرف مقابل'
        WHEN o.SumPrice IS DISTINCT FROM n.SumPrice THEN 'مبلغ'
        WHEN o.DateDetection IS DISTINCT FROM n.DateDetection OR o.NoDetection IS DISTINCT FROM n.NoDetection
             OR o.RefTreaty IS DISTINCT FROM n.RefTreaty OR o.RefSale IS DISTINCT FROM n.RefSale
             OR o.RefIndexBase IS DISTINCT FROM n.RefIndexBase OR o.RqstDate IS DISTINCT FROM n.RqstDate
             OR o.Selected IS DISTINCT FROM n.Selected OR o.Des IS DISTINCT FROM n.Des
            THEN 'مشخصات سند'
        WHEN o.PricerID IS DISTINCT FROM n.PricerID AND o.IndexState = n.IndexState THEN 'قیمت گذار'
     END AS Part) p
     WHERE NOT coalesce(o.IndexState < 2, false) AND (NOT coalesce(c.Back, true) OR p.Part IS NOT NULL)
     ORDER BY o.RecNo LIMIT 1;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    IF v_bad.Back THEN
        RAISE EXCEPTION '%', 'سند در وضعیت "' || Clr.Fun_DocumentStateName(v_bad.IndexState)
            || '" می باشد و وضعیت آن جز با برگشت از همان مرحله برنمی گردد.'
            USING ERRCODE = 'check_violation', DETAIL = format('document %s', v_bad.RecNo);
    END IF;
    RAISE EXCEPTION '%', 'سند در وضعیت "' || Clr.Fun_DocumentStateName(v_bad.IndexState) || '" می باشد و '
        || v_bad.Part || ' آن قابل تغییر نیست.'
        USING ERRCODE = 'check_violation', DETAIL = format('document %s', v_bad.RecNo);
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_HeadDocument_State() FROM PUBLIC;

-- Once a statement, before the table's other statement triggers (by name), so that a held header's refusal
-- comes first as it did when the rule was checked row by row.
DROP TRIGGER IF EXISTS Trg_Clr_HeadDocument_State ON Tbl_Clr_HeadDocument;
CREATE OR REPLACE TRIGGER Trg_Clr_A_HeadDocument_State AFTER UPDATE ON Tbl_Clr_HeadDocument
    REFERENCING OLD TABLE AS clr_held_old NEW TABLE AS clr_held_new
    FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_HeadDocument_State();
CREATE OR REPLACE TRIGGER Trg_Clr_HeadDocument_StateGone BEFORE DELETE ON Tbl_Clr_HeadDocument
    FOR EACH ROW WHEN (NOT coalesce(OLD.IndexState < 2, false)) EXECUTE FUNCTION Clr.Trg_Clr_HeadDocument_State();

COMMENT ON FUNCTION Clr.Trg_Clr_HeadDocument_State IS
    'Holds confirmed, priced and posted warehouse document headers for every writer; lets their state back only through its own step. Trigger function of Trg_Clr_A_HeadDocument_State and Trg_Clr_HeadDocument_StateGone.';
COMMENT ON TRIGGER Trg_Clr_A_HeadDocument_State ON Tbl_Clr_HeadDocument IS
    'A confirmed header keeps its date, warehouse and kind (all of it once posted); its state goes back only through cancellation, take-back or pricing (Clr.Trg_Clr_HeadDocument_State).';
COMMENT ON TRIGGER Trg_Clr_HeadDocument_StateGone ON Tbl_Clr_HeadDocument IS
    'A confirmed header is deleted only by a step that deletes confirmed documents (Clr.Trg_Clr_HeadDocument_State).';
