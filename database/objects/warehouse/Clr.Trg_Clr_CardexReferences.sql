-- A stock-card row is written with what the card's money view names of its document row (its reference and
-- counterpart, Clr.Fun_CardexRowReferences), whichever path writes it. A writer that gives them itself, in
-- one join for all its rows (Clr.SP_PricingFlush), spares the row a look-up here; it says so by the setting
-- clr.cardex_references, which can only spare the look-up: Clr.Trg_Clr_CardexReferencesCheck refuses a
-- row whose references are not its document row's. The look-up goes by key, so its plan is kept whatever
-- the statistics say: a plan made for each row's values (chosen on a new company's empty statistics) costs
-- half a millisecond a row, twenty times the look-up.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_CardexReferences()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp SET plan_cache_mode = force_generic_plan AS $$
BEGIN
    SELECT f.ReferenceNo, f.ReferenceKind, f.RNFormal INTO NEW.ReferenceNo, NEW.ReferenceKind, NEW.RNFormal
      FROM Clr.Fun_CardexRowReferences(NEW.Company, NEW.RefDRecNo, NEW.RefAdvertNo) f;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_CardexReferences() FROM PUBLIC;

-- (WHEN of an insert cannot name OLD, so the move of a row's document row has a trigger of its own.)
DROP TRIGGER IF EXISTS Trg_Clr_CardexReferences ON Tbl_Clr_CardexObject;
CREATE TRIGGER Trg_Clr_CardexReferences BEFORE INSERT ON Tbl_Clr_CardexObject FOR EACH ROW
    WHEN (NEW.ReferenceNo IS NULL AND NEW.ReferenceKind IS NULL AND NEW.RNFormal IS NULL
          AND current_setting('clr.cardex_references', true) IS DISTINCT FROM 'given')
    EXECUTE FUNCTION Clr.Trg_Clr_CardexReferences();
CREATE OR REPLACE TRIGGER Trg_Clr_CardexReferences_Move BEFORE UPDATE OF RefDRecNo, RefAdvertNo
    ON Tbl_Clr_CardexObject FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_CardexReferences();

COMMENT ON FUNCTION Clr.Trg_Clr_CardexReferences IS
    'Writes a stock-card row''s reference and counterpart. Trigger of Tbl_Clr_CardexObject.';
COMMENT ON TRIGGER Trg_Clr_CardexReferences ON Tbl_Clr_CardexObject IS
    'Writes the reference and counterpart of a row that comes without them.';
COMMENT ON TRIGGER Trg_Clr_CardexReferences_Move ON Tbl_Clr_CardexObject IS
    'Writes the row''s reference and counterpart again when it moves to another document row.';
