-- A payroll loan kind (Tbl_Fee_DefineLoan) or complementary insurance kind (Tbl_Fee_DefineComIns) keeps its
-- code; its column name follows the code (L or C and the code) and its title is stored trimmed. A kind in
-- use (dbo.Fun_Fee_KindUses) is not deleted; a deleted one takes its empty item rows with it: for every
-- writer.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_DefineKind_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_loan boolean := TG_TABLE_NAME = 'tbl_fee_defineloan';
    v_row jsonb := to_jsonb(CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END);
    v_old jsonb := CASE WHEN TG_OP = 'INSERT' THEN NULL ELSE to_jsonb(OLD) END;
    v_code integer := (v_row ->> CASE WHEN v_loan THEN 'codeloan' ELSE 'codecomins' END)::integer;
    v_names text[];
BEGIN
    IF TG_OP = 'UPDATE' AND (v_row ->> 'company', v_code::text)
        IS DISTINCT FROM (v_old ->> 'company', v_old ->> CASE WHEN v_loan THEN 'codeloan' ELSE 'codecomins' END) THEN
        RAISE EXCEPTION '%', CASE WHEN v_loan THEN 'کد وام قابل تغییر نمی باشد'
                                  ELSE 'کد بیمه تکمیلی قابل تغییر نمی باشد' END
            USING ERRCODE = 'restrict_violation';
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        IF v_loan THEN
            NEW := jsonb_populate_record(NEW, jsonb_build_object('farsiloan', btrim(v_row ->> 'farsiloan'),
                                                                 'latinloan', 'L' || v_code));
        ELSE
            NEW := jsonb_populate_record(NEW, jsonb_build_object('farsicomins', btrim(v_row ->> 'farsicomins'),
                                                                 'latincomins', 'C' || v_code));
        END IF;
        RETURN NEW;
    END IF;
    IF dbo.Fun_Fee_KindUses((v_row ->> 'company')::integer, CASE WHEN v_loan THEN 'L' ELSE 'C' END, v_code) THEN
        RAISE EXCEPTION '%', CASE WHEN v_loan THEN 'امکان حذف وام وجود ندارد .'
                                  ELSE 'امکان حذف بیمه تکمیلی وجود ندارد .' END
            USING ERRCODE = 'restrict_violation';
    END IF;
    v_names := CASE WHEN v_loan THEN ARRAY['L' || v_code, 'LD' || v_code] ELSE ARRAY['C' || v_code] END;
    DELETE FROM Tbl_Fee_MonthInfoItems WHERE Company = (v_row ->> 'company')::integer AND ItemName = ANY (v_names);
    DELETE FROM Tbl_Fee_MonthFeeItems WHERE Company = (v_row ->> 'company')::integer AND ItemName = ANY (v_names);
    RETURN OLD;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_DefineKind_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_DefineLoan_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_DefineLoan
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_DefineKind_Rules();
CREATE OR REPLACE TRIGGER Trg_Fee_DefineComIns_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_DefineComIns
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_DefineKind_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_DefineKind_Rules IS
    'Keeps a payroll loan or complementary insurance kind''s code, writes its column name and trimmed title, and keeps a used kind from deletion. Trigger function of Trg_Fee_DefineLoan_Rules and Trg_Fee_DefineComIns_Rules.';
COMMENT ON TRIGGER Trg_Fee_DefineLoan_Rules ON Tbl_Fee_DefineLoan IS
    'A loan kind keeps its code; a used one is not deleted (dbo.Trg_Fee_DefineKind_Rules).';
COMMENT ON TRIGGER Trg_Fee_DefineComIns_Rules ON Tbl_Fee_DefineComIns IS
    'A complementary insurance kind keeps its code; a used one is not deleted (dbo.Trg_Fee_DefineKind_Rules).';
