-- A stock-card row is written with what the card's money view names of its document row (its reference and
-- counterpart, Clr.Fun_CardexReferences), whichever pricing path writes it.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_CardexReferences()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    SELECT f.ReferenceNo, f.ReferenceKind, f.RNFormal INTO NEW.ReferenceNo, NEW.ReferenceKind, NEW.RNFormal
      FROM Clr.Fun_CardexReferences(NEW.Company, NEW.RefDRecNo, NEW.RefAdvertNo) f;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_CardexReferences() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Clr_CardexReferences ON Tbl_Clr_CardexObject;
CREATE TRIGGER Trg_Clr_CardexReferences BEFORE INSERT OR UPDATE OF RefDRecNo, RefAdvertNo ON Tbl_Clr_CardexObject
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_Clr_CardexReferences();

COMMENT ON FUNCTION Clr.Trg_Clr_CardexReferences IS
    'Writes a stock-card row''s reference and counterpart. Trigger of Tbl_Clr_CardexObject.';
COMMENT ON TRIGGER Trg_Clr_CardexReferences ON Tbl_Clr_CardexObject IS
    'Writes the row''s reference and counterpart with it.';
