-- Every writer, the installation's role too: the instalments of a confirmed, void or closed sale document
-- stay as they are (Sal.Fun_DocumentHeld, which lets the document steps' own switches through), and a
-- document's instalments never add up past its total. The document is locked FOR NO KEY UPDATE first, so
-- two sessions adding to one schedule take turns and the second counts the first's rows.
CREATE OR REPLACE FUNCTION Sal.Trg_PayMent_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_row Sal.Tbl_PayMent := CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    v_sum_tot numeric;
    v_sum numeric;
BEGIN
    IF TG_OP = 'UPDATE' AND (NEW.Company, NEW.RefRecNo) IS DISTINCT FROM (OLD.Company, OLD.RefRecNo) THEN
        RAISE EXCEPTION 'اقساط به سند دیگری منتقل نمی شود.' USING ERRCODE = 'check_violation';
    END IF;
    -- A document being deleted takes its schedule with it.
    IF TG_OP = 'DELETE' AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument
                                         WHERE Company = OLD.Company AND RecNo = OLD.RefRecNo) THEN
        RETURN OLD;
    END IF;
    -- The lock before the held check's share lock: two writers taking the share first would deadlock.
    SELECT h.SumTot INTO v_sum_tot FROM Sal.Tbl_HeadDocument h
     WHERE h.RecNo = v_row.RefRecNo AND h.Company + 0 = v_row.Company FOR NO KEY UPDATE;
    IF Sal.Fun_DocumentHeld(v_row.Company, v_row.RefRecNo) IS NOT NULL THEN
        RAISE EXCEPTION 'اقساط سند تایید، ابطال یا اختتام شده قابل تغییر نیست.' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP <> 'DELETE' THEN
        SELECT coalesce(sum(p.Rial), 0) INTO v_sum FROM Sal.Tbl_PayMent p
         WHERE p.Company = NEW.Company AND p.RefRecNo = NEW.RefRecNo;
        IF v_sum > coalesce(v_sum_tot, 0) THEN
            RAISE EXCEPTION 'جمع اقساط از مبلغ فروش بیشتر است.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    RETURN v_row;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_PayMent_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_PayMent_Rules
    AFTER INSERT OR UPDATE OR DELETE ON Sal.Tbl_PayMent
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_PayMent_Rules();

COMMENT ON FUNCTION Sal.Trg_PayMent_Rules IS
    'Trigger function of Trg_PayMent_Rules.';
COMMENT ON TRIGGER Trg_PayMent_Rules ON Sal.Tbl_PayMent IS
    'Instalments of a held sale document stay; a document''s instalments never add up past its total (the document locked, so concurrent writers take turns).';
