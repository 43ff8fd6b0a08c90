-- What no user may do to a voucher species: delete a system species or one a voucher of the company
-- carries in any fiscal year, or change a species' number, company or system mark. What the installation's
-- role runs (its own functions, as a group company's removal: current_user is then that role) passes.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DocumentSpeciesKept()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF (SELECT pg_has_role(current_user, d.datdba, 'MEMBER') FROM pg_catalog.pg_database d
         WHERE d.datname = current_database()) THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'UPDATE' THEN
        IF (NEW.Company, NEW.RecNo, NEW.NoDelete) IS DISTINCT FROM (OLD.Company, OLD.RecNo, OLD.NoDelete) THEN
            RAISE EXCEPTION 'اين رکورد قابل ويرايش نمي باشد.' USING ERRCODE = 'check_violation';
        END IF;
        RETURN NEW;
    END IF;
    IF OLD.NoDelete = 1 THEN
        RAISE EXCEPTION 'نوع سند جزء اسناد سيستمي مي باشد و قابل حذف نمي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
                WHERE h.Company = OLD.Company AND h.CodeDocumentSpecies = OLD.RecNo) THEN
        RAISE EXCEPTION 'اين رکورد قابل حذف نمي باشد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN OLD;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_DocumentSpeciesKept
    BEFORE UPDATE OR DELETE ON Tbl_Acc_DefineDocumentSpecies
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DocumentSpeciesKept();

COMMENT ON FUNCTION dbo.Trg_Acc_DocumentSpeciesKept IS
    'Keeps system voucher species and species in use from any user''s delete, and every species'' number and mark.';
COMMENT ON TRIGGER Trg_Acc_DocumentSpeciesKept ON Tbl_Acc_DefineDocumentSpecies IS
    'Keeps system voucher species and species in use.';
