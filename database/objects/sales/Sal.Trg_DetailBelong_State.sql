-- The amount and quantity factors of a posted sale document (Sal.Fun_DocumentPosted) are added, changed
-- and deleted by no writer, the installation role's direct statements too, but by the posting's take-back
-- ('Sal.TakeBackPosting'); nor is a factor row moved into a posted document. Those of a confirmed, void or
-- closed one are held the same way but by the code that owns its moves (Sal.Fun_DocumentHeld). Added rows
-- are checked once a statement (Sal.Trg_SaleRows_PostedInsert), and so are deleted ones, here.
CREATE OR REPLACE FUNCTION Sal.Trg_DetailBelong_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, Main, pg_temp AS $$
DECLARE
    v_posted boolean;
    v_held integer;
    v_factor integer;
    v_document integer;
    v_doc record;
BEGIN
    IF TG_LEVEL = 'STATEMENT' THEN
        -- Deleted rows once a statement: one look-up a document, not a row (a save replaces its 100 at
        -- once); the first document held names its first factor row.
        FOR v_doc IN SELECT o.Company, o.RefRecNo, min(o.RecNo) AS RecNo FROM sal_state_old o
                      GROUP BY o.Company, o.RefRecNo ORDER BY o.Company, o.RefRecNo LOOP
            v_posted := Sal.Fun_DocumentPosted(v_doc.Company, v_doc.RefRecNo);
            v_held := Sal.Fun_DocumentHeld(v_doc.Company, v_doc.RefRecNo);
            v_factor := v_doc.RecNo;
            v_document := v_doc.RefRecNo;
            EXIT WHEN (v_posted AND NOT Main.Fun_RuleSwitchedOff('Sal.TakeBackPosting')) OR v_held IS NOT NULL;
        END LOOP;
    ELSE
        v_posted := Sal.Fun_DocumentPosted(OLD.Company, OLD.RefRecNo) OR Sal.Fun_DocumentPosted(NEW.Company, NEW.RefRecNo);
        v_held := coalesce(Sal.Fun_DocumentHeld(OLD.Company, OLD.RefRecNo),
                           CASE WHEN (NEW.Company, NEW.RefRecNo) IS DISTINCT FROM (OLD.Company, OLD.RefRecNo)
                                THEN Sal.Fun_DocumentHeld(NEW.Company, NEW.RefRecNo) END);
        v_factor := OLD.RecNo;
        v_document := OLD.RefRecNo;
    END IF;
    IF v_posted AND NOT Main.Fun_RuleSwitchedOff('Sal.TakeBackPosting') THEN
        RAISE EXCEPTION '%', 'به دلیل صدور سند حسابداری، عوامل سند قابل تغییر نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('factor %s of document %s', v_factor, v_document);
    END IF;
    IF v_held IS NOT NULL THEN
        RAISE EXCEPTION '%', 'سند در وضعیت "' || Sal.Fun_StatusName(v_held) || '" می باشد و عوامل آن قابل تغییر نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('factor %s of document %s', v_factor, v_document);
    END IF;
    RETURN CASE WHEN TG_LEVEL = 'STATEMENT' THEN NULL ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DetailBelong_State() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DetailBelong_State BEFORE UPDATE ON Sal.Tbl_DetailBelong
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DetailBelong_State();
CREATE OR REPLACE TRIGGER Trg_DetailBelong_StateDelete AFTER DELETE ON Sal.Tbl_DetailBelong
    REFERENCING OLD TABLE AS sal_state_old FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailBelong_State();
CREATE OR REPLACE TRIGGER Trg_DetailQtyBelong_State BEFORE UPDATE ON Sal.Tbl_DetailQtyBelong
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DetailBelong_State();
CREATE OR REPLACE TRIGGER Trg_DetailQtyBelong_StateDelete AFTER DELETE ON Sal.Tbl_DetailQtyBelong
    REFERENCING OLD TABLE AS sal_state_old FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailBelong_State();

COMMENT ON FUNCTION Sal.Trg_DetailBelong_State IS
    'Holds the amount and quantity factors of posted, confirmed, void and closed sale documents for every writer. Trigger function of Trg_DetailBelong_State, Trg_DetailQtyBelong_State and their _StateDelete.';
COMMENT ON TRIGGER Trg_DetailBelong_State ON Sal.Tbl_DetailBelong IS
    'Amount factors of a posted document change only through the take-back, of a confirmed one only inside its status steps (Sal.Trg_DetailBelong_State).';
COMMENT ON TRIGGER Trg_DetailQtyBelong_State ON Sal.Tbl_DetailQtyBelong IS
    'Quantity factors of a posted document change only through the take-back, of a confirmed one only inside its status steps (Sal.Trg_DetailBelong_State).';
COMMENT ON TRIGGER Trg_DetailBelong_StateDelete ON Sal.Tbl_DetailBelong IS
    'Amount factors of a posted or confirmed document are not deleted, checked once a statement (Sal.Trg_DetailBelong_State).';
COMMENT ON TRIGGER Trg_DetailQtyBelong_StateDelete ON Sal.Tbl_DetailQtyBelong IS
    'Quantity factors of a posted or confirmed document are not deleted, checked once a statement (Sal.Trg_DetailBelong_State).';
