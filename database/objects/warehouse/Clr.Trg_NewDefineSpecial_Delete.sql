-- A special in use is not deleted by any writer: the reason is the definition window's own.
CREATE OR REPLACE FUNCTION Clr.Trg_NewDefineSpecial_Delete()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_reason text := Clr.Fun_CheckForDeleteObjSpecial(OLD.RecNo, OLD.Company);
BEGIN
    IF v_reason <> '' THEN
        RAISE EXCEPTION '%', v_reason USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN OLD;
END $$;

CREATE OR REPLACE TRIGGER Trg_NewDefineSpecial_Delete BEFORE DELETE ON Clr.Tbl_NewDefineSpecial
    FOR EACH ROW EXECUTE FUNCTION Clr.Trg_NewDefineSpecial_Delete();

COMMENT ON FUNCTION Clr.Trg_NewDefineSpecial_Delete IS
    'Refuses deleting a special in use. Trigger function of Trg_NewDefineSpecial_Delete.';
COMMENT ON TRIGGER Trg_NewDefineSpecial_Delete ON Clr.Tbl_NewDefineSpecial IS
    'Refuses deleting a special in use (Clr.Trg_NewDefineSpecial_Delete).';
