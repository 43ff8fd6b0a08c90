-- An item is deleted only when nothing holds it, and its code stays while documents use it: held by the
-- server inside the deleting or changing transaction, whoever writes. Its picture goes with it.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_DefineObject_Use()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
DECLARE
    v_message text;
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.CodeObject IS NOT DISTINCT FROM OLD.CodeObject AND NEW.Company = OLD.Company
       AND NEW.RecNo = OLD.RecNo THEN
        RETURN NEW;
    END IF;
    SELECT u.Message INTO v_message FROM dbo.Fun_Clr_ObjectUse(OLD.Company, OLD.RecNo, TG_OP = 'DELETE') u;
    IF v_message IS NOT NULL THEN
        RAISE EXCEPTION '%', v_message USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_DefineObject_Use
    BEFORE DELETE OR UPDATE OF CodeObject, Company, RecNo ON Tbl_Clr_DefineObject
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_DefineObject_Use();

COMMENT ON FUNCTION dbo.Trg_Clr_DefineObject_Use IS
    'Refuses deleting an item that something holds, or changing the code of one that documents use (dbo.Fun_Clr_ObjectUse). Trigger function of Trg_Clr_DefineObject_Use.';
COMMENT ON TRIGGER Trg_Clr_DefineObject_Use ON Tbl_Clr_DefineObject IS
    'Keeps items that are in use.';
