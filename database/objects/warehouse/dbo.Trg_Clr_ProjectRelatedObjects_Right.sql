-- The right of an activity link, for every writer but the installation: an item's link (RNObject) needs the
-- warehouse menu's right 1386, a sale service's (RNService) the sales menu's 3052.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_ProjectRelatedObjects_Right()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_service boolean;
    v_right integer;
BEGIN
    IF TG_OP = 'DELETE' THEN
        v_service := OLD.RNService IS NOT NULL;
    ELSE
        v_service := NEW.RNService IS NOT NULL;
    END IF;
    v_right := CASE WHEN v_service THEN 3052 ELSE 1386 END;
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(v_right) THEN
        RAISE EXCEPTION 'permission denied: % on %.% needs right %', TG_OP, TG_TABLE_SCHEMA, TG_TABLE_NAME, v_right
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF TG_OP = 'DELETE' THEN
        RETURN OLD;
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_ProjectRelatedObjects_Right
    BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Clr_ProjectRelatedObjects
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_ProjectRelatedObjects_Right();

COMMENT ON FUNCTION dbo.Trg_Clr_ProjectRelatedObjects_Right IS
    'An item''s activity link needs right 1386, a service''s right 3052. Trigger function of Trg_Clr_ProjectRelatedObjects_Right.';
COMMENT ON TRIGGER Trg_Clr_ProjectRelatedObjects_Right ON Tbl_Clr_ProjectRelatedObjects IS
    'The right of each link, by what it links.';
