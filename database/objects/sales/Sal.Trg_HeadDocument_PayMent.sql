-- A sale document's total does not fall below what its instalments add up to: the schedule is changed
-- first. The header's own update lock orders this against the instalment writers (Sal.Trg_PayMent_Rules).
CREATE OR REPLACE FUNCTION Sal.Trg_HeadDocument_PayMent()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    IF coalesce(NEW.SumTot, 0) < coalesce(OLD.SumTot, 0)
       AND coalesce(NEW.SumTot, 0) < (SELECT coalesce(sum(p.Rial), 0) FROM Sal.Tbl_PayMent p
                                       WHERE p.Company = NEW.Company AND p.RefRecNo = NEW.RecNo) THEN
        RAISE EXCEPTION 'جمع اقساط سند از مبلغ فروش بیشتر می شود؛ ابتدا اقساط را اصلاح کنید.'
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_HeadDocument_PayMent() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_HeadDocument_PayMent
    AFTER UPDATE OF SumTot ON Sal.Tbl_HeadDocument
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_HeadDocument_PayMent();

COMMENT ON FUNCTION Sal.Trg_HeadDocument_PayMent IS
    'Trigger function of Trg_HeadDocument_PayMent.';
COMMENT ON TRIGGER Trg_HeadDocument_PayMent ON Sal.Tbl_HeadDocument IS
    'A sale document''s total stays at least what its instalments add up to.';
