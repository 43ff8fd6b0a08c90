-- A deleted item's values of the older specials scheme go with it, whoever deletes it; users' roles cannot
-- write those rows themselves, so the trigger runs as owner.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_DefineObject_OldSpecials()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    DELETE FROM Clr.Tbl_ObjectSpecial v USING deleted_items d
     WHERE v.Company = d.Company AND v.RNObject = d.RecNo;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_DefineObject_OldSpecials() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Clr_DefineObject_OldSpecials AFTER DELETE ON Tbl_Clr_DefineObject
    REFERENCING OLD TABLE AS deleted_items FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_DefineObject_OldSpecials();

COMMENT ON FUNCTION Clr.Trg_Clr_DefineObject_OldSpecials IS
    'Deletes the older-scheme special values of deleted items. Trigger function of Trg_Clr_DefineObject_OldSpecials.';
COMMENT ON TRIGGER Trg_Clr_DefineObject_OldSpecials ON Tbl_Clr_DefineObject IS
    'Deletes an item''s older-scheme special values with the item (Clr.Trg_Clr_DefineObject_OldSpecials).';
