-- A budget warehouse's own rules for every writer: its code begins with the code of an inventory kind of
-- the company (the company's kind length), its title is unique within that kind (blanks left out; other
-- kinds may repeat it), its responsible person, when named, is a budget person of the company, and its owning
-- server, when named, one of the company's servers.
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_DefineCellar()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, Rep, pg_temp AS $$
DECLARE
    v_length integer;
    v_kind text;
BEGIN
    SELECT coalesce(s.ClrLenKind, 0) INTO v_length FROM Main.Tbl_SystemManager s WHERE s.Company = NEW.Company;
    v_kind := left(NEW.CodeCellar, coalesce(v_length, 0));
    IF coalesce(v_length, 0) > 0 AND (length(NEW.CodeCellar) <= v_length OR NOT EXISTS (
            SELECT 1 FROM Tbl_Clr_DefineCellarKind k WHERE k.Company = NEW.Company AND k.CodeKind = v_kind)) THEN
        RAISE EXCEPTION 'نوع انبار را مشخص کنید.' USING ERRCODE = 'check_violation';
    END IF;
    IF nullif(NEW.CodeCellarage, '') IS NOT NULL AND NOT EXISTS (
            SELECT 1 FROM Tbl_Bud_DefinePersona p WHERE p.Company = NEW.Company AND p.CodePersona = NEW.CodeCellarage) THEN
        RAISE EXCEPTION 'نام مسئول انبار معتبر نمی باشد' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.ServerCodeOwner IS NOT NULL AND NOT EXISTS (
            SELECT 1 FROM Rep.Tbl_DefineServer d WHERE d.Company = NEW.Company AND d.ServerCode = NEW.ServerCodeOwner) THEN
        RAISE EXCEPTION 'سرور معتبر نمی باشد' USING ERRCODE = 'foreign_key_violation';
    END IF;
    -- Two writers of one kind's titles wait for each other.
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Bud_DefineCellar'), NEW.Company * 1000 + hashtext(v_kind) % 1000);
    IF EXISTS (SELECT 1 FROM Tbl_Bud_DefineCellar c
                WHERE c.Company = NEW.Company AND c.RecNo <> NEW.RecNo AND left(c.CodeCellar, v_length) = v_kind
                  AND regexp_replace(c.NameCellar, '\s', '', 'g') = regexp_replace(NEW.NameCellar, '\s', '', 'g')) THEN
        RAISE EXCEPTION 'نام انبار تکراری می باشد' USING ERRCODE = 'unique_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Bud_DefineCellar BEFORE INSERT OR UPDATE ON Tbl_Bud_DefineCellar
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_DefineCellar();

COMMENT ON FUNCTION dbo.Trg_Bud_DefineCellar IS 'Trigger function of Trg_Bud_DefineCellar.';
COMMENT ON TRIGGER Trg_Bud_DefineCellar ON Tbl_Bud_DefineCellar IS
    'A warehouse code starts with an inventory kind''s code; titles unique within the kind; the responsible is a budget person; the server is the company''s.';
