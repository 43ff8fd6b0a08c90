-- An activity link for every writer: the item or service is the company's, and the group, when named, is
-- one the activity is a member of.
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_ProjectRelatedObjects()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, Sal, pg_temp AS $$
BEGIN
    IF NEW.RNObject IS NOT NULL AND NOT EXISTS (
            SELECT 1 FROM (SELECT * FROM Tbl_Clr_DefineObject o WHERE o.RecNo = NEW.RNObject OFFSET 0) o
                WHERE o.Company = NEW.Company) THEN
        RAISE EXCEPTION 'کالا وجود ندارد' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RNservice IS NOT NULL AND NOT EXISTS (
            SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineService s WHERE s.RecNo = NEW.RNservice OFFSET 0) s
                WHERE s.Company = NEW.Company) THEN
        RAISE EXCEPTION 'خدمات وجود ندارد' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.RNGroupProject IS NOT NULL AND NOT EXISTS (
            SELECT 1 FROM Tbl_Bud_GroupFormal m
             WHERE m.Company = NEW.Company AND m.RNFormal = NEW.RNProject AND m.RNGroupFormal = NEW.RNGroupProject) THEN
        RAISE EXCEPTION 'فعالیت عضو این گروه نیست' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Bud_ProjectRelatedObjects BEFORE INSERT OR UPDATE ON Tbl_Bud_ProjectRelatedObjects
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_ProjectRelatedObjects();

COMMENT ON FUNCTION dbo.Trg_Bud_ProjectRelatedObjects IS 'Trigger function of Trg_Bud_ProjectRelatedObjects.';
COMMENT ON TRIGGER Trg_Bud_ProjectRelatedObjects ON Tbl_Bud_ProjectRelatedObjects IS
    'An activity link names an item or service of its company and a group of the activity.';
