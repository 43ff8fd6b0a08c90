-- Contract rows change with their branch: a user needs the branch's new or edit right (or its delete
-- right to remove them).
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_PromiseNO_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT (Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(630) OR Main.Fun_HasRight(631)
            OR (TG_OP = 'DELETE' AND Main.Fun_HasRight(632))) THEN
        RAISE EXCEPTION 'permission denied: right 631 is not held' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_PromiseNO_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_PromiseNO_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_DefinePromiseNO
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_PromiseNO_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_PromiseNO_Rules IS
    'Contract rows are written under the branch''s new or edit right (deleted also under its delete right). Trigger function of Trg_Fee_PromiseNO_Rules.';
COMMENT ON TRIGGER Trg_Fee_PromiseNO_Rules ON Tbl_Fee_DefinePromiseNO IS
    'Contract rows change under the branch''s rights (dbo.Trg_Fee_PromiseNO_Rules).';
