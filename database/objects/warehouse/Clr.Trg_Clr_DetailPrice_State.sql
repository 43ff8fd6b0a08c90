-- A warehouse document row's price rows are its value; once the row is part posted or posted (state 4, 5),
-- or its header is, they change for every writer, the installation role's direct statements too, only
-- through pricing's own steps (the hand price's save and removal and the document-wide spread), which check
-- their right and what the voucher holds and switch 'Clr.PricingState' off in their definer function: a
-- price added to a posted row (a correction, an actual price after a posted estimate) moves it back to 4.
-- A price row whose stock-card row carries a voucher is never changed nor removed by anyone: the posting's
-- take-back clears the voucher first. Removing one as part of deleting a confirmed document
-- ('Clr.DeleteConfirmed') is the exception. Below state 4 price rows stay pricing's to write freely.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_DetailPrice_State()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row record;
    v_other record;
BEGIN
    -- The row's document row by its key, and the one it moves to only when it moves (each one key look-up:
    -- a pricing run removes and rewrites its prices row by row through here).
    SELECT d.Row, d.DRecNo, d.DIndexState, greatest(d.DIndexState, h.IndexState) AS State INTO v_row
      FROM (SELECT d.Company, d.Row, d.DRecNo, d.DIndexState, d.RefRecNo FROM Tbl_Clr_DetailDocument d
             WHERE d.DRecNo = OLD.RefRecNo OFFSET 0) d
     CROSS JOIN LATERAL (SELECT h.Company, h.IndexState FROM Tbl_Clr_HeadDocument h
                          WHERE h.RecNo = d.RefRecNo OFFSET 0) h
     WHERE d.Company = OLD.Company AND h.Company = d.Company;
    IF TG_OP = 'UPDATE' AND (NEW.Company, NEW.RefRecNo) IS DISTINCT FROM (OLD.Company, OLD.RefRecNo) THEN
        SELECT d.Row, d.DRecNo, d.DIndexState, greatest(d.DIndexState, h.IndexState) AS State INTO v_other
          FROM (SELECT d.Company, d.Row, d.DRecNo, d.DIndexState, d.RefRecNo FROM Tbl_Clr_DetailDocument d
                 WHERE d.DRecNo = NEW.RefRecNo OFFSET 0) d
         CROSS JOIN LATERAL (SELECT h.Company, h.IndexState FROM Tbl_Clr_HeadDocument h
                              WHERE h.RecNo = d.RefRecNo OFFSET 0) h
         WHERE d.Company = NEW.Company AND h.Company = d.Company;
        IF coalesce(v_other.State, 0) > coalesce(v_row.State, 0) THEN
            v_row := v_other;
        END IF;
    END IF;
    IF coalesce(v_row.State, 0) < 4 OR (TG_OP = 'DELETE' AND Main.Fun_RuleSwitchedOff('Clr.DeleteConfirmed')) THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF NOT Main.Fun_RuleSwitchedOff('Clr.PricingState') THEN
        RAISE EXCEPTION '%', 'ردیف ' || coalesce(v_row.Row::text, '') || ' در وضعیت "'
            || Clr.Fun_DocumentStateName(v_row.State) || '" می باشد و قیمت آن جز با قیمت گذاری تغییر نمی کند.'
            USING ERRCODE = 'check_violation', DETAIL = format('price %s of row %s', coalesce(OLD.RecNo, NEW.RecNo), v_row.DRecNo);
    END IF;
    IF TG_OP <> 'INSERT' AND EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject c
                                      WHERE c.Company = OLD.Company AND c.RefPrice = OLD.RecNo AND coalesce(c.AdvertNo, 0) > 0) THEN
        RAISE EXCEPTION '%', 'امکان ' || CASE TG_OP WHEN 'DELETE' THEN 'حذف' ELSE 'ويرايش' END
                             || ' به دلیل صدور سند حسابداری وجود ندارد.'
            USING ERRCODE = 'check_violation', DETAIL = format('price %s of row %s', OLD.RecNo, v_row.DRecNo);
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_DetailPrice_State() FROM PUBLIC;

-- New price rows are held once a statement (Clr.Trg_Clr_DetailPrice_StateInsert).
CREATE OR REPLACE TRIGGER Trg_Clr_DetailPrice_State BEFORE UPDATE OR DELETE ON Tbl_Clr_DetailPrice
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_DetailPrice_State();

COMMENT ON FUNCTION Clr.Trg_Clr_DetailPrice_State IS
    'Holds the price rows of part posted and posted warehouse document rows for every writer but pricing''s own steps, and posted prices for all. Trigger function of Trg_Clr_DetailPrice_State.';
COMMENT ON TRIGGER Trg_Clr_DetailPrice_State ON Tbl_Clr_DetailPrice IS
    'A price of a part posted or posted row changes only through pricing''s own steps; a posted price never (Clr.Trg_Clr_DetailPrice_State).';
