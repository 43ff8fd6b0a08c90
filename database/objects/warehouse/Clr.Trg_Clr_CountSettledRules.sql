-- A count tag settled by documents keeps what they were issued from, whoever writes: while its quantity
-- count has a surplus or shortage document (Status 1, RNExcess, RNLack) its counted rows stay as they are,
-- and while its serial count has them (Status1 1, RNExcess1, RNLack1) its counted serials do; such a tag
-- keeps its place and is not deleted. Settling moves Status from 0 to 1 or 2 (no discrepancy) and Status1
-- from 0 to 1 with the documents it names; back to 0, and the documents' links to 0, only when those
-- documents go (Clr.Trg_Clr_ConflictDocumentGone) or the tag list is saved again (Clr.SP_SaveSupplyTag),
-- which switch the rule 'Clr.CountSettledBack' on.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_CountSettledRules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_settled text := 'به دلیل صدور سند امکان ویرایش وجود ندارد.';
    v_tag Tbl_Clr_HeadSupplyTag%ROWTYPE;
    v_back boolean;
BEGIN
    IF TG_TABLE_NAME = 'tbl_clr_headsupplytag' THEN
        IF TG_OP = 'DELETE' THEN
            IF OLD.Status = 1 OR OLD.RNExcess > 0 OR OLD.RNLack > 0 OR OLD.Status1 = 1 OR OLD.RNExcess1 > 0
               OR OLD.RNLack1 > 0 THEN
                RAISE EXCEPTION '%', v_settled USING ERRCODE = 'check_violation';
            END IF;
            RETURN OLD;
        END IF;
        PERFORM Clr.SP_RequireStateStep(OLD.Status, NEW.Status, ARRAY[0, 1, 0, 2], ARRAY[1, 0, 2, 0],
                                        'Clr.CountSettledBack');
        PERFORM Clr.SP_RequireStateStep(OLD.Status1, NEW.Status1, ARRAY[0, 1], ARRAY[1, 0], 'Clr.CountSettledBack');
        v_back := Main.Fun_RuleSwitchedOff('Clr.CountSettledBack');
        -- The documents are named as the count is settled, and let go of as they go.
        IF ((NEW.RNExcess, NEW.RNLack) IS DISTINCT FROM (OLD.RNExcess, OLD.RNLack)
            AND NOT (OLD.Status = 0 AND NEW.Status <> 0) AND NOT (v_back AND 0 IN (NEW.RNExcess, NEW.RNLack)))
           OR ((NEW.RNExcess1, NEW.RNLack1) IS DISTINCT FROM (OLD.RNExcess1, OLD.RNLack1)
               AND NOT (OLD.Status1 = 0 AND NEW.Status1 <> 0) AND NOT (v_back AND 0 IN (NEW.RNExcess1, NEW.RNLack1)))
           OR ((OLD.Status = 1 OR OLD.Status1 = 1)
               AND (NEW.RefPeriod, NEW.RNCellar, NEW.RNMethod, NEW.RNPhysical, NEW.Date)
                   IS DISTINCT FROM (OLD.RefPeriod, OLD.RNCellar, OLD.RNMethod, OLD.RNPhysical, OLD.Date)) THEN
            RAISE EXCEPTION '%', v_settled USING ERRCODE = 'check_violation';
        END IF;
        RETURN NEW;
    END IF;

    -- Counted rows and serials: of the tag the row was in and the one it goes to.
    FOR v_tag IN SELECT t.* FROM (SELECT * FROM Tbl_Clr_HeadSupplyTag t
                                   WHERE t.RecNo IN (OLD.RefRecNo, NEW.RefRecNo) OFFSET 0) t
                  WHERE (TG_OP <> 'INSERT' AND (t.Company, t.RecNo) = (OLD.Company, OLD.RefRecNo))
                     OR (TG_OP <> 'DELETE' AND (t.Company, t.RecNo) = (NEW.Company, NEW.RefRecNo)) LOOP
        IF (TG_TABLE_NAME = 'tbl_clr_detailsupplytag' AND (v_tag.Status = 1 OR v_tag.RNExcess > 0 OR v_tag.RNLack > 0))
           OR (TG_TABLE_NAME = 'tbl_clr_countserialobject'
               AND (v_tag.Status1 = 1 OR v_tag.RNExcess1 > 0 OR v_tag.RNLack1 > 0)) THEN
            RAISE EXCEPTION '%', v_settled USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_CountSettledRules() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Clr_CountSettledRules ON Tbl_Clr_HeadSupplyTag;
CREATE TRIGGER Trg_Clr_CountSettledRules BEFORE UPDATE OR DELETE ON Tbl_Clr_HeadSupplyTag
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_CountSettledRules();
DROP TRIGGER IF EXISTS Trg_Clr_CountSettledRules ON Tbl_Clr_DetailSupplyTag;
CREATE TRIGGER Trg_Clr_CountSettledRules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Clr_DetailSupplyTag
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_CountSettledRules();
DROP TRIGGER IF EXISTS Trg_Clr_CountSettledRules ON Tbl_Clr_CountSerialObject;
CREATE TRIGGER Trg_Clr_CountSettledRules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Clr_CountSerialObject
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_CountSettledRules();

COMMENT ON FUNCTION Clr.Trg_Clr_CountSettledRules IS
    'Keeps a count tag settled by documents, its counted rows and serials as they were issued, and its states to their steps. Trigger of the tag tables.';
COMMENT ON TRIGGER Trg_Clr_CountSettledRules ON Tbl_Clr_HeadSupplyTag IS
    'A tag settled by documents is kept; its settlement states move by their steps.';
COMMENT ON TRIGGER Trg_Clr_CountSettledRules ON Tbl_Clr_DetailSupplyTag IS
    'The counted rows of a tag settled by documents stay as they are.';
COMMENT ON TRIGGER Trg_Clr_CountSettledRules ON Tbl_Clr_CountSerialObject IS
    'The counted serials of a tag whose serial count is settled by documents stay as they are.';
