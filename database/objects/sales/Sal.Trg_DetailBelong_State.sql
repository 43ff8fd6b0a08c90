-- The amount and quantity factors of a posted sale document (Sal.Fun_DocumentPosted) are added, changed
-- and deleted by no writer, the installation role's direct statements too, but by the posting's take-back
-- ('Sal.TakeBackPosting'); nor is a factor row moved into a posted document. Those of a confirmed, void or
-- closed one are held the same way but by the code that owns its moves (Sal.Fun_DocumentHeld). Added rows
-- are checked once a statement (Sal.Trg_SaleRows_PostedInsert).
CREATE OR REPLACE FUNCTION Sal.Trg_DetailBelong_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, Main, pg_temp AS $$
DECLARE
    v_held integer;
BEGIN
    IF ((TG_OP <> 'INSERT' AND Sal.Fun_DocumentPosted(OLD.Company, OLD.RefRecNo))
        OR (TG_OP <> 'DELETE' AND Sal.Fun_DocumentPosted(NEW.Company, NEW.RefRecNo)))
       AND NOT Main.Fun_RuleSwitchedOff('Sal.TakeBackPosting') THEN
        RAISE EXCEPTION '%', 'به دلیل صدور سند حسابداری، عوامل سند قابل تغییر نیست.'
            USING ERRCODE = 'check_violation',
                  DETAIL = format('factor %s of document %s', CASE WHEN TG_OP = 'INSERT' THEN NEW.RecNo ELSE OLD.RecNo END,
                                  CASE WHEN TG_OP = 'INSERT' THEN NEW.RefRecNo ELSE OLD.RefRecNo END);
    END IF;
    v_held := coalesce(Sal.Fun_DocumentHeld(OLD.Company, OLD.RefRecNo),
                       CASE WHEN TG_OP = 'UPDATE'
                             AND (NEW.Company, NEW.RefRecNo) IS DISTINCT FROM (OLD.Company, OLD.RefRecNo)
                            THEN Sal.Fun_DocumentHeld(NEW.Company, NEW.RefRecNo) END);
    IF v_held IS NOT NULL THEN
        RAISE EXCEPTION '%', 'سند در وضعیت "' || Sal.Fun_StatusName(v_held) || '" می باشد و عوامل آن قابل تغییر نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('factor %s of document %s', OLD.RecNo, OLD.RefRecNo);
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DetailBelong_State() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DetailBelong_State BEFORE UPDATE OR DELETE ON Sal.Tbl_DetailBelong
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DetailBelong_State();
CREATE OR REPLACE TRIGGER Trg_DetailQtyBelong_State BEFORE UPDATE OR DELETE ON Sal.Tbl_DetailQtyBelong
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DetailBelong_State();

COMMENT ON FUNCTION Sal.Trg_DetailBelong_State IS
    'Holds the amount and quantity factors of posted, confirmed, void and closed sale documents for every writer. Trigger function of Trg_DetailBelong_State and Trg_DetailQtyBelong_State.';
COMMENT ON TRIGGER Trg_DetailBelong_State ON Sal.Tbl_DetailBelong IS
    'Amount factors of a posted document change only through the take-back, of a confirmed one only inside its status steps (Sal.Trg_DetailBelong_State).';
COMMENT ON TRIGGER Trg_DetailQtyBelong_State ON Sal.Tbl_DetailQtyBelong IS
    'Quantity factors of a posted document change only through the take-back, of a confirmed one only inside its status steps (Sal.Trg_DetailBelong_State).';
