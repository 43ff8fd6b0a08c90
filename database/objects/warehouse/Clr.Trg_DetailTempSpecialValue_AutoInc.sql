-- A set written without the value of a special its group numbers automatically takes the next number, under
-- a transaction-long lock per company, item and special: two users storing sets at once never take the same
-- number. A value given (a stored or stocked variant read back) is kept.
CREATE OR REPLACE FUNCTION Clr.Trg_DetailTempSpecialValue_AutoInc()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_object integer;
BEGIN
    IF coalesce(btrim(NEW.SpecialValue), '') <> '' THEN
        RETURN NEW;
    END IF;
    SELECT t.RNObject INTO v_object
      FROM Clr.Tbl_DetailTempSpecial t
      JOIN Clr.Tbl_DefineGroupObjectSpec g
        ON g.Company = t.Company AND g.RNGroup = t.RNGroup AND g.SpecType = 2 AND g.RNSpecial = NEW.SpecialID
     WHERE t.AutoNumber = NEW.refRecNo AND g.AutoInc = 1;
    IF NOT FOUND THEN
        RETURN NEW;
    END IF;
    PERFORM pg_advisory_xact_lock(hashtext('Clr.AutoIncSpecial'),
                                  hashtext(NEW.Company || ':' || v_object || ':' || NEW.SpecialID));
    NEW.SpecialValue := Clr.Fun_GetNextNumberForIntAutoIncSpecial(NEW.Company, v_object, NEW.SpecialID, 0);
    RETURN NEW;
END
$$;

CREATE OR REPLACE TRIGGER Trg_DetailTempSpecialValue_AutoInc BEFORE INSERT OR UPDATE OF SpecialValue
    ON Clr.Tbl_DetailTempSpecialAndValue FOR EACH ROW EXECUTE FUNCTION Clr.Trg_DetailTempSpecialValue_AutoInc();

COMMENT ON FUNCTION Clr.Trg_DetailTempSpecialValue_AutoInc IS
    'Numbers an empty value of an automatically numbered special of a scratch set. Trigger function of Trg_DetailTempSpecialValue_AutoInc.';
COMMENT ON TRIGGER Trg_DetailTempSpecialValue_AutoInc ON Clr.Tbl_DetailTempSpecialAndValue IS
    'Takes the next number of automatically numbered specials (Clr.Trg_DetailTempSpecialValue_AutoInc).';
