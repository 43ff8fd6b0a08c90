-- An item a user lists in a group goes into a group without sub-groups. Rows the installation's role
-- writes (set-up, databases brought up from the older system, whose groups may have grown sub-groups
-- under their items) are taken as they are.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_GroupObject_Leaf()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole()
       AND EXISTS (SELECT 1 FROM dbo.Tbl_Clr_DefineGroupObject c WHERE c.Company = NEW.Company AND c.RNChild = NEW.RNGroup) THEN
        RAISE EXCEPTION 'شاخه انتخابی دارای یک یا چند زیر شاخه می باشد!' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_GroupObject_Leaf
    BEFORE INSERT OR UPDATE OF Company, RNGroup ON Tbl_Clr_GroupObject
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_GroupObject_Leaf();

COMMENT ON FUNCTION dbo.Trg_Clr_GroupObject_Leaf IS
    'Refuses a user''s listing of an item in a group that has sub-groups. Trigger function of Trg_Clr_GroupObject_Leaf.';
COMMENT ON TRIGGER Trg_Clr_GroupObject_Leaf ON Tbl_Clr_GroupObject IS
    'Keeps the items users list in groups without sub-groups.';
