-- The posting's marks of service purchases for every writer, the installation role's direct statements too:
-- a price row's voucher reference (AdvertNo), a row's state and voucher reference (DIndexState,
-- RNAccounting) and a document's state (IndexState). A statement that sets these alone does not fire the
-- tables' row rules (their triggers name every other column), so the posting's write-back of thousands of
-- rows calls no function a row; this trigger holds for such a statement what those rules hold for a change
-- of the marks, once a statement over its old rows and the rows it left, the first breaking row in key
-- order naming the refusal:
-- - a price row's reference changes only by posting and its take-back ('Buy.Posting'), and not at all on a
--   posted price row or one of a posted row;
-- - a posted row (5) changes only by posting; a row's state to, from or in a document at 4 or 5 only by
--   pricing and posting ('Buy.Pricing'); otherwise only by the save, the confirmation and its
--   cancellation ('Buy.ServiceStates', 'Buy.ServiceCancelConfirm', 'Buy.SystemDocument');
-- - a document's state to or from 4 or 5 only by pricing and posting, back to 1 only by the cancellation of
--   its confirmation, otherwise only by the save, the confirmation and the system's own documents.
-- The write-back itself ('Buy.PostingWriteBack') passes: it sets the marks alone, under the documents' locks.
-- A price row, row or document whose own row is gone passes, as the row rules let it. Its triggers come
-- first of the tables' statement triggers (by name), as the row rules did.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_PostingMarks()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_posting boolean;
    v_step boolean;
    v_states boolean;
    v_cancel boolean;
    v_system boolean;
    v_bad record;
BEGIN
    IF Main.Fun_RuleSwitchedOff('Buy.PostingWriteBack') THEN
        RETURN NULL;
    END IF;
    v_posting := Main.Fun_RuleSwitchedOff('Buy.Posting');
    v_step := v_posting OR Main.Fun_RuleSwitchedOff('Buy.Pricing');
    v_cancel := Main.Fun_RuleSwitchedOff('Buy.ServiceCancelConfirm');
    v_states := v_step OR v_cancel OR Main.Fun_RuleSwitchedOff('Buy.ServiceStates');
    v_system := Main.Fun_RuleSwitchedOff('Buy.SystemDocument');
    -- (each old row paired with its row as the statement left it, looked up by its key: linear, and the plan
    -- kept for the function serves a statement of any size; the row rules refused a change of keys)
    IF TG_TABLE_NAME = 'tbl_buy_detailprice' THEN
        IF v_posting THEN
            RETURN NULL;
        END IF;
        SELECT o.RecNo, d.DIndexState = 5 OR coalesce(o.AdvertNo, 0) >= 1 AS Posted INTO v_bad
          FROM Buy_Old_Marks o
          JOIN LATERAL (SELECT p.Company, p.AdvertNo FROM Tbl_Buy_DetailPrice p
                         WHERE p.RecNo = o.RecNo OFFSET 0) n ON n.Company = o.Company
          JOIN LATERAL (SELECT d.Company, d.DIndexState FROM Tbl_Buy_DetailDocument d
                         WHERE d.DRecNo = o.RefRecNo OFFSET 0) d ON d.Company = o.Company
         WHERE CASE WHEN d.DIndexState = 5 OR coalesce(o.AdvertNo, 0) >= 1 THEN o.AdvertNo IS DISTINCT FROM n.AdvertNo
                    ELSE coalesce(o.AdvertNo, 0) <> coalesce(n.AdvertNo, 0) END
         ORDER BY o.Company, o.RecNo LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION '%', CASE WHEN v_bad.Posted THEN 'قیمت این ردیف در سند حسابداری ثبت شده است و قابل تغییر نیست.'
                                      ELSE 'شماره سند حسابداری را تنها صدور سند حسابداری ثبت می کند.' END
                USING ERRCODE = 'check_violation', DETAIL = format('price %s', v_bad.RecNo);
        END IF;
    ELSIF TG_TABLE_NAME = 'tbl_buy_detaildocument' THEN
        SELECT o.DRecNo, m.Message INTO v_bad
          FROM Buy_Old_Marks o
          JOIN LATERAL (SELECT d.Company, d.DIndexState, d.RNAccounting FROM Tbl_Buy_DetailDocument d
                         WHERE d.DRecNo = o.DRecNo OFFSET 0) n ON n.Company = o.Company
          JOIN LATERAL (SELECT h.Company, h.IndexState FROM Tbl_Buy_HeadDocument h
                         WHERE h.RecNo = o.RefRecNo OFFSET 0) h ON h.Company = o.Company
         CROSS JOIN LATERAL (
            SELECT CASE WHEN o.DIndexState = 5 AND NOT v_posting
                        THEN 'ردیف در سند حسابداری ثبت شده است و قابل تغییر نیست.'
                        WHEN n.DIndexState IS DISTINCT FROM o.DIndexState
                             AND (n.DIndexState >= 4 OR o.DIndexState >= 4 OR h.IndexState >= 4) AND NOT v_step
                        THEN 'وضعیت ردیف را تنها قیمت گذاری و صدور سند حسابداری تغییر می دهد.'
                        WHEN n.DIndexState IS DISTINCT FROM o.DIndexState
                             AND NOT (v_states OR v_system)
                        THEN 'وضعیت ردیف را تنها ذخیره، تایید، قیمت گذاری و صدور سند حسابداری تغییر می دهند.'
                   END AS Message) m
         WHERE (o.DIndexState, o.RNAccounting) IS DISTINCT FROM (n.DIndexState, n.RNAccounting)
           AND m.Message IS NOT NULL
         ORDER BY o.Company, o.DRecNo LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION '%', v_bad.Message USING ERRCODE = 'check_violation', DETAIL = format('row %s', v_bad.DRecNo);
        END IF;
    ELSE
        SELECT o.RecNo, m.Message INTO v_bad
          FROM Buy_Old_Marks o
          JOIN LATERAL (SELECT h.Company, h.IndexState FROM Tbl_Buy_HeadDocument h
                         WHERE h.RecNo = o.RecNo OFFSET 0) n ON n.Company = o.Company
         CROSS JOIN LATERAL (
            SELECT CASE WHEN (o.IndexState >= 4 OR n.IndexState >= 4) AND NOT v_step
                        THEN 'وضعیت "' || dbo.Fun_Buy_StateName(greatest(o.IndexState, n.IndexState))
                             || '" را تنها قیمت گذاری و صدور سند حسابداری تغییر می دهد.'
                        WHEN n.IndexState = 1 AND NOT v_cancel
                        THEN 'سند تنها با لغو تایید به وضعیت "موقت" برمی گردد.'
                        WHEN NOT (v_states OR v_system)
                        THEN 'وضعیت سند خرید خدمات را تنها ذخیره، تایید، قیمت گذاری و صدور سند حسابداری تغییر می دهند.'
                   END AS Message) m
         WHERE o.IndexState IS DISTINCT FROM n.IndexState AND m.Message IS NOT NULL
         ORDER BY o.Company, o.RecNo LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION '%', v_bad.Message
                USING ERRCODE = 'check_violation', DETAIL = format('document %s', v_bad.RecNo);
        END IF;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_PostingMarks() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_A_DetailPrice_Marks AFTER UPDATE ON dbo.Tbl_Buy_DetailPrice
    REFERENCING OLD TABLE AS Buy_Old_Marks FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Buy_PostingMarks();
CREATE OR REPLACE TRIGGER Trg_Buy_A_DetailDocument_Marks AFTER UPDATE ON dbo.Tbl_Buy_DetailDocument
    REFERENCING OLD TABLE AS Buy_Old_Marks FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Buy_PostingMarks();
CREATE OR REPLACE TRIGGER Trg_Buy_A_HeadDocument_Marks AFTER UPDATE ON dbo.Tbl_Buy_HeadDocument
    REFERENCING OLD TABLE AS Buy_Old_Marks FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Buy_PostingMarks();

COMMENT ON FUNCTION dbo.Trg_Buy_PostingMarks IS
    'Holds the posting''s marks of service purchase price rows, rows and documents for a statement that sets them alone, for every writer. Trigger function of Trg_Buy_A_DetailPrice_Marks, Trg_Buy_A_DetailDocument_Marks and Trg_Buy_A_HeadDocument_Marks.';
COMMENT ON TRIGGER Trg_Buy_A_DetailPrice_Marks ON dbo.Tbl_Buy_DetailPrice IS
    'A price row''s voucher reference changes only by posting (dbo.Trg_Buy_PostingMarks).';
COMMENT ON TRIGGER Trg_Buy_A_DetailDocument_Marks ON dbo.Tbl_Buy_DetailDocument IS
    'A row''s state and voucher reference change only by their steps (dbo.Trg_Buy_PostingMarks).';
COMMENT ON TRIGGER Trg_Buy_A_HeadDocument_Marks ON dbo.Tbl_Buy_HeadDocument IS
    'A document''s state changes only by its steps (dbo.Trg_Buy_PostingMarks).';
