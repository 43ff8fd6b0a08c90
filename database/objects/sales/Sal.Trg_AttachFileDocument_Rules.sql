-- A sale document's files are added, replaced and removed by users who may change the document
-- (Sal.SP_RequireDocumentPartRight), a customer's by users who hold the customers' attachment right (3233);
-- a file belongs to exactly one of the two and stays with it. The installation role's own functions (a
-- document's delete) pass.
CREATE OR REPLACE FUNCTION Sal.Trg_AttachFileDocument_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row record;
BEGIN
    IF TG_OP = 'UPDATE' AND (NEW.Company, NEW.RefDocument, NEW.RefCustomer)
                            IS DISTINCT FROM (OLD.Company, OLD.RefDocument, OLD.RefCustomer) THEN
        RAISE EXCEPTION 'ضمیمه به سند دیگری منتقل نمی شود' USING ERRCODE = 'check_violation';
    END IF;
    IF TG_OP <> 'DELETE' AND (NEW.RefDocument IS NULL) = (NEW.RefCustomer IS NULL) THEN
        RAISE EXCEPTION 'ضمیمه باید به یک سند فروش یا یک مشتری تعلق داشته باشد' USING ERRCODE = 'check_violation';
    END IF;
    IF Main.Fun_IsInstallationRole() THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    v_row := CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    IF v_row.RefDocument IS NOT NULL THEN
        PERFORM Sal.SP_RequireDocumentPartRight(v_row.Company, v_row.RefDocument, false);
    ELSE
        PERFORM Main.Fun_RequireRight(v_row.Company, 3233);
        IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DefineCustomer c
                                              WHERE c.RecNo = v_row.RefCustomer OFFSET 0) c
                        WHERE c.Company = v_row.Company) THEN
            RAISE EXCEPTION 'مشتری مورد نظر یافت نشد' USING ERRCODE = 'foreign_key_violation';
        END IF;
    END IF;
    RETURN v_row;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_AttachFileDocument_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_AttachFileDocument_Rules BEFORE INSERT OR UPDATE OR DELETE
    ON Sal.Tbl_AttachFileDocument FOR EACH ROW EXECUTE FUNCTION Sal.Trg_AttachFileDocument_Rules();

COMMENT ON FUNCTION Sal.Trg_AttachFileDocument_Rules IS
    'Trigger function of Trg_AttachFileDocument_Rules.';
COMMENT ON TRIGGER Trg_AttachFileDocument_Rules ON Sal.Tbl_AttachFileDocument IS
    'Sale documents'' files written under the document''s own rights, customers'' under right 3233.';
