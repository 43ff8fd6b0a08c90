-- A value typed into a set joins its special's predefined values of the group when the user holds the
-- right that list needs (1043, the item group's edit); without it the set keeps the value and the list stays
-- as it was. Values of sets read back (a stored row's set, a variant in stock) are not typed and add
-- nothing. A value a user's typing added (DRecNo: the set that added it) goes again when that user's set
-- lets it go (changed, deleted, the scratch cleared) and no stored row of the group and no scratch set uses
-- it: a window closed without confirming leaves the list as it found it.
CREATE OR REPLACE FUNCTION Clr.Trg_DetailTempSpecialValue_List()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.SpecialValue IS NOT DISTINCT FROM OLD.SpecialValue THEN
        RETURN NULL;
    END IF;
    IF TG_OP <> 'INSERT' AND btrim(OLD.SpecialValue) <> '' THEN
        DELETE FROM Clr.Tbl_DefaultValueSpecial l
         WHERE l.Company = OLD.Company AND l.RNSpecial = OLD.SpecialID AND l.SpecialValue = btrim(OLD.SpecialValue)
           AND l.UserID = OLD.UserID AND l.DRecNo <> 0
           AND NOT EXISTS (SELECT 1 FROM Clr.Tbl_DetailDocumentSpecialAndValue v
                             JOIN LATERAL (SELECT * FROM Clr.Tbl_DetailDocumentSpecial d
                                                   WHERE d.RecNo = v.refRecNo OFFSET 0) d
                                 ON d.Company = v.Company
                            WHERE v.Company = l.Company AND v.SpecialID = l.RNSpecial
                              AND btrim(v.SpecialValue) = l.SpecialValue AND d.RNGroup = l.RNGroup)
           AND NOT EXISTS (SELECT 1 FROM Clr.Tbl_DetailTempSpecialAndValue v
                             JOIN Clr.Tbl_DetailTempSpecial t ON t.AutoNumber = v.refRecNo
                            WHERE v.Company = l.Company AND v.SpecialID = l.RNSpecial
                              AND btrim(v.SpecialValue) = l.SpecialValue AND t.RNGroup = l.RNGroup);
    END IF;
    IF TG_OP = 'DELETE' OR btrim(NEW.SpecialValue) = '' OR length(btrim(NEW.SpecialValue)) > 500
       OR NOT Main.Fun_HasRight(1043) THEN
        RETURN NULL;
    END IF;
    INSERT INTO Clr.Tbl_DefaultValueSpecial (Company, RNSpecial, RNGroup, SpecialValue, UserID, RNObject, DRecNo)
    SELECT t.Company, NEW.SpecialID, t.RNGroup, btrim(NEW.SpecialValue), t.UserID, t.RNObject, t.AutoNumber
      FROM Clr.Tbl_DetailTempSpecial t
      JOIN Clr.Tbl_DefineGroupObjectSpec g
        ON g.Company = t.Company AND g.RNGroup = t.RNGroup AND g.SpecType = 2 AND g.RNSpecial = NEW.SpecialID
     WHERE t.AutoNumber = NEW.refRecNo AND t.Company = NEW.Company
       AND (TG_OP = 'UPDATE' OR (t.Selected = 1 AND t.SourceDRecNo = 0))
    ON CONFLICT DO NOTHING;
    RETURN NULL;
END
$$;

CREATE OR REPLACE TRIGGER Trg_DetailTempSpecialValue_List AFTER INSERT OR UPDATE OF SpecialValue OR DELETE
    ON Clr.Tbl_DetailTempSpecialAndValue FOR EACH ROW EXECUTE FUNCTION Clr.Trg_DetailTempSpecialValue_List();

COMMENT ON FUNCTION Clr.Trg_DetailTempSpecialValue_List IS
    'Adds a typed scratch value to its special''s predefined values under right 1043 and takes it away again when unused. Trigger function of Trg_DetailTempSpecialValue_List.';
COMMENT ON TRIGGER Trg_DetailTempSpecialValue_List ON Clr.Tbl_DetailTempSpecialAndValue IS
    'Keeps the predefined values in step with the typed scratch values (Clr.Trg_DetailTempSpecialValue_List).';
