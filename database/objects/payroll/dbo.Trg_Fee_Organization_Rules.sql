-- The organisation charts' rules (payroll's and the loan fund's), for every writer: the root is the company's, numbered 1 and named after
-- it; every other node hangs under a unit of its own company (nothing under a post), and the server
-- writes its path and picture. A node keeps its number, place and kind for ever, so no change can make a
-- ring and what decrees name stays put; a node with nodes under it, or named by a decree
-- (dbo.Fun_Fee_OrganizationUses), is not deleted. The node above is locked while a node is added under
-- it, so a delete running at the same time waits and then sees the new child.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_Organization_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_above record;
    v_below boolean;
    v_message text;
BEGIN
    IF TG_OP = 'DELETE' THEN
        -- Only a fresh snapshot after the wait sees a node or decree added meanwhile.
        PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %I.%I c WHERE c.Company = $1 AND c.Child = $2)',
                       TG_TABLE_SCHEMA, TG_TABLE_NAME) INTO v_below USING OLD.Company, OLD.Parent;
        IF v_below THEN
            RAISE EXCEPTION 'زیر این واحد سازمانی، واحد یا پست تعریف شده است.' USING ERRCODE = 'restrict_violation';
        END IF;
        -- Payroll's decrees name its nodes; what names the loan fund's refuses by its keys.
        IF TG_TABLE_NAME = 'tbl_fee_organization' THEN
            SELECT u.Caption INTO v_message FROM dbo.Fun_Fee_OrganizationUses(OLD.Company, OLD.Parent) u LIMIT 1;
        END IF;
        IF v_message IS NOT NULL THEN
            RAISE EXCEPTION 'این واحد یا پست سازمانی %', v_message USING ERRCODE = 'restrict_violation';
        END IF;
        RETURN OLD;
    END IF;

    IF TG_OP = 'UPDATE' AND ((NEW.Company, NEW.Parent, NEW.Child) IS DISTINCT FROM (OLD.Company, OLD.Parent, OLD.Child)
                             OR coalesce(NEW.Flag, 0) <> coalesce(OLD.Flag, 0)) THEN
        RAISE EXCEPTION 'جای واحد یا پست در چارت سازمانی و نوع آن تغییر نمیکند.' USING ERRCODE = 'check_violation';
    END IF;
    NEW.Name := btrim(NEW.Name);

    IF NEW.Parent = 1 THEN
        NEW.Name := coalesce((SELECT btrim(c.NameCompany) FROM Tbl_Main_DefineCompany c WHERE c.CompanyID = NEW.Company),
                             NEW.Name);
        NEW.Router := '{1}';
        NEW.IconField := 10;
        NEW.Flag := NULL;
        NEW.SumPost := NULL;
        RETURN NEW;
    END IF;

    IF NEW.Name = '' THEN
        RAISE EXCEPTION 'عنوان واحد یا پست سازمانی را وارد کنید.' USING ERRCODE = 'check_violation';
    END IF;
    EXECUTE format('SELECT o.Router, o.Flag FROM %I.%I o WHERE o.Company = $1 AND o.Parent = $2 FOR KEY SHARE',
                   TG_TABLE_SCHEMA, TG_TABLE_NAME) INTO v_above USING NEW.Company, NEW.Child;
    IF v_above.Router IS NULL THEN
        RAISE EXCEPTION 'واحد بالاتر در چارت سازمانی نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF coalesce(v_above.Flag, 0) = 1 THEN
        RAISE EXCEPTION 'زیر پست سازمانی واحد یا پست تعریف نمیشود.' USING ERRCODE = 'check_violation';
    END IF;
    NEW.Router := v_above.Router || '{' || NEW.Parent || '}';
    NEW.Flag := coalesce(NEW.Flag, 0);
    IF NEW.Flag = 1 THEN
        NEW.IconField := 12;
        NEW.RNCostCenter := 0;
        IF NEW.SumPost IS NULL THEN
            RAISE EXCEPTION 'تعداد پستها را وارد کنید.' USING ERRCODE = 'check_violation';
        END IF;
    ELSE
        NEW.IconField := 10;
        IF NEW.RNCostCenter <> 0
           AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefineCostCenter m
                                                  WHERE m.RecNo = NEW.RNCostCenter OFFSET 0) m
                            WHERE m.Company = NEW.Company) THEN
            RAISE EXCEPTION 'مرکز مسئولیت انتخابی در این شرکت نیست.' USING ERRCODE = 'foreign_key_violation';
        END IF;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_Organization_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_Organization_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_Organization
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_Organization_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_Organization_Rules IS
    'The organisation chart''s rules: root, place, path, kind, and no delete of a node with nodes under it or named by a decree. Trigger function of Trg_Fee_Organization_Rules.';
COMMENT ON TRIGGER Trg_Fee_Organization_Rules ON Tbl_Fee_Organization IS
    'Keeps the chart a tree of its company and its named nodes in place (dbo.Trg_Fee_Organization_Rules).';

-- The loan fund's chart keeps the same rules.
CREATE OR REPLACE TRIGGER Trg_Loan_Organization_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Loan_Organization
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_Organization_Rules();
COMMENT ON TRIGGER Trg_Loan_Organization_Rules ON Tbl_Loan_Organization IS
    'Keeps the loan fund''s chart a tree of its company and its nodes in place (dbo.Trg_Fee_Organization_Rules).';
