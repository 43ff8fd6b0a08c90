-- The detail-account group stored with a link is one its activity belongs to (none when it belongs to none),
-- whoever writes; memberships are read whatever the writer may see of them.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_ProjectRelatedObjects_Group()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
BEGIN
    IF NEW.RNGroupProject IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_GroupFormal m
                        WHERE m.Company = NEW.Company AND m.RNGroupFormal = NEW.RNGroupProject
                          AND m.RNProject = NEW.RNProject) THEN
        RAISE EXCEPTION 'فعالیت انتخابی عضو این گروه نمی باشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_ProjectRelatedObjects_Group
    BEFORE INSERT OR UPDATE ON Tbl_Clr_ProjectRelatedObjects
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_ProjectRelatedObjects_Group();

COMMENT ON FUNCTION dbo.Trg_Clr_ProjectRelatedObjects_Group IS
    'Refuses a link whose group is not one of its activity''s. Trigger function of Trg_Clr_ProjectRelatedObjects_Group.';
COMMENT ON TRIGGER Trg_Clr_ProjectRelatedObjects_Group ON Tbl_Clr_ProjectRelatedObjects IS
    'Keeps a link''s group among its activity''s groups.';
