-- An item is listed in a group without sub-groups, whoever lists it: a group with sub-groups holds none.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_GroupObject_Leaf()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM dbo.Tbl_Clr_DefineGroupObject c WHERE c.Company = NEW.Company AND c.RNChild = NEW.RNGroup) THEN
        RAISE EXCEPTION 'شاخه انتخابی دارای یک یا چند زیر شاخه می باشد!' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_GroupObject_Leaf
    BEFORE INSERT OR UPDATE OF Company, RNGroup ON Tbl_Clr_GroupObject
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_GroupObject_Leaf();

COMMENT ON FUNCTION dbo.Trg_Clr_GroupObject_Leaf IS
    'Refuses listing an item in a group that has sub-groups. Trigger function of Trg_Clr_GroupObject_Leaf.';
COMMENT ON TRIGGER Trg_Clr_GroupObject_Leaf ON Tbl_Clr_GroupObject IS
    'Keeps items in groups without sub-groups.';
