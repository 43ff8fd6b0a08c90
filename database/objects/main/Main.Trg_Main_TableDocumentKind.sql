-- Any user's numbering-bases window adds the system's built-in document kinds under their own names; any
-- other kind in the catalogue needs the right to add a numbering base (21). The installation's role passes,
-- and so does a kind that a function of the installation's own checked a right of its own for (a sale
-- form's kind, Main.SP_SwitchRule 'Main.TableDocumentKind').
CREATE OR REPLACE FUNCTION Main.Trg_Main_TableDocumentKind()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(21)
       AND NOT Main.Fun_RuleSwitchedOff('Main.TableDocumentKind')
       AND NOT EXISTS (SELECT 1 FROM Tbl_Main_BuiltInDocument b
                        WHERE b.IndexDocument = NEW.IndexDocument AND b.NameDocument = NEW.NameDocument) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Main_TableDocumentKind
    BEFORE INSERT ON Tbl_Main_TableDocument
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_Main_TableDocumentKind();

COMMENT ON FUNCTION Main.Trg_Main_TableDocumentKind IS
    'Trigger function of Trg_Main_TableDocumentKind.';
COMMENT ON TRIGGER Trg_Main_TableDocumentKind ON Tbl_Main_TableDocument IS
    'A kind that is not built in needs the right 21.';
