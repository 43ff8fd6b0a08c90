-- An item's code is its inventory kind's code followed by its own part, as long in all as the company's
-- item code length (the kind's length 1 and the item's 7 where the company set none), whoever writes it.
-- Rows the installation's role writes (databases brought up from the older system) are taken as they are.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_DefineObject_Code()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_len_kind integer := 1;
    v_len_object integer := 7;
BEGIN
    IF Main.Fun_IsInstallationRole() OR (TG_OP = 'UPDATE' AND NEW.CodeObject IS NOT DISTINCT FROM OLD.CodeObject
                                            AND NEW.Company = OLD.Company) THEN
        RETURN NEW;
    END IF;
    SELECT coalesce(m.ClrLenKind, 0), coalesce(m.ClrLenObject, 0) INTO v_len_kind, v_len_object
      FROM Main.Tbl_SystemManager m WHERE m.Company = NEW.Company;
    IF NOT FOUND THEN
        v_len_kind := 1;
        v_len_object := 7;
    END IF;
    IF v_len_kind > 0 AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_DefineCellarKind k
                                       WHERE k.Company = NEW.Company AND k.CodeKind = left(NEW.CodeObject, v_len_kind)) THEN
        RAISE EXCEPTION 'کد کالا با کد هیچ نوع موجودی آغاز نمی شود.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_len_object > 0 AND length(NEW.CodeObject) <> v_len_object THEN
        RAISE EXCEPTION 'کد کالا باید % کاراکتر باشد.', v_len_object USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_DefineObject_Code
    BEFORE INSERT OR UPDATE OF Company, CodeObject ON Tbl_Clr_DefineObject
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_DefineObject_Code();

COMMENT ON FUNCTION dbo.Trg_Clr_DefineObject_Code IS
    'Refuses a user''s item code that does not begin with an inventory kind''s code or is not of the company''s item code length. Trigger function of Trg_Clr_DefineObject_Code.';
COMMENT ON TRIGGER Trg_Clr_DefineObject_Code ON Tbl_Clr_DefineObject IS
    'Keeps item codes of their kind and length.';
