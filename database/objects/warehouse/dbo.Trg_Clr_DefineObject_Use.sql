-- An item is deleted only when nothing holds it; while documents use it its code stays, and its title too
-- unless the user holds the right to retitle used items (36); the main unit it is counted in stays. Held by
-- the server inside the deleting or changing transaction, whoever writes. Its picture goes with it.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_DefineObject_Use()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
DECLARE
    v_message text;
    v_retitled boolean := TG_OP = 'UPDATE' AND replace(NEW.NameObject, ' ', '') IS DISTINCT FROM
                                                replace(OLD.NameObject, ' ', '');
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.RNScruple IS DISTINCT FROM OLD.RNScruple
       AND dbo.Fun_Clr_ScrupleInUse(OLD.Company, OLD.RecNo, OLD.RNScruple) THEN
        RAISE EXCEPTION 'واحد سنجش اصلی این کالا استفاده شده است و قابل تغییر نیست.'
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    -- So is the second unit that barcodes or document rows count in.
    IF TG_OP = 'UPDATE' AND OLD.RNSecScruple IS NOT NULL AND NEW.RNSecScruple IS DISTINCT FROM OLD.RNSecScruple
       AND dbo.Fun_Clr_ScrupleInUse(OLD.Company, OLD.RecNo, OLD.RNSecScruple) THEN
        RAISE EXCEPTION 'واحد سنجش فرعی این کالا استفاده شده است و قابل تغییر نیست.'
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF TG_OP = 'UPDATE' AND NEW.CodeObject IS NOT DISTINCT FROM OLD.CodeObject AND NEW.Company = OLD.Company
       AND NEW.RecNo = OLD.RecNo
       AND (NOT v_retitled OR Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(36)) THEN
        RETURN NEW;
    END IF;
    SELECT u.Message INTO v_message FROM dbo.Fun_Clr_ObjectUse(OLD.Company, OLD.RecNo, TG_OP = 'DELETE') u;
    IF v_message IS NOT NULL THEN
        RAISE EXCEPTION '%', v_message USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_DefineObject_Use
    BEFORE DELETE OR UPDATE OF CodeObject, NameObject, RNScruple, RNSecScruple, Company, RecNo ON Tbl_Clr_DefineObject
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_DefineObject_Use();

COMMENT ON FUNCTION dbo.Trg_Clr_DefineObject_Use IS
    'Refuses deleting an item that something holds, changing the code (or, without right 36, the title) of one that documents use (dbo.Fun_Clr_ObjectUse), or changing a main or second unit it is counted in (dbo.Fun_Clr_ScrupleInUse). Trigger function of Trg_Clr_DefineObject_Use.';
COMMENT ON TRIGGER Trg_Clr_DefineObject_Use ON Tbl_Clr_DefineObject IS
    'Keeps items that are in use.';
