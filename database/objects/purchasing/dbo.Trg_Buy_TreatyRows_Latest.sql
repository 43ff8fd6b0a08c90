-- The item rows and deductions of a purchase contract detail, for every writer: only those of the contract's
-- latest detail are added, changed or removed (rows that go with their detail pass).
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_TreatyRows_Latest()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := CASE WHEN TG_OP = 'DELETE' THEN OLD.Company ELSE NEW.Company END;
    v_detail integer := CASE WHEN TG_OP = 'DELETE' THEN OLD.RefRecNo ELSE NEW.RefRecNo END;
    d record;
BEGIN
    IF TG_OP = 'UPDATE' AND (NEW.RefRecNo IS DISTINCT FROM OLD.RefRecNo OR NEW.Company IS DISTINCT FROM OLD.Company) THEN
        RAISE EXCEPTION '%', 'ردیف از جزئیات قرارداد خود جدا نمی شود.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT t.RefTreaty, t.Priority INTO d FROM (SELECT * FROM Tbl_Buy_DetailTreaty t
                                                        WHERE t.RecNo = v_detail OFFSET 0) t
        WHERE t.Company = v_company;
    IF FOUND AND EXISTS (SELECT 1 FROM Tbl_Buy_DetailTreaty t
                          WHERE t.Company = v_company AND t.RefTreaty = d.RefTreaty AND t.Priority > d.Priority) THEN
        RAISE EXCEPTION '%', 'برای این قرارداد جزئیات بعدی ثبت شده است و این جزئیات قابل تغییر نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('treaty detail %s', v_detail);
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_TreatyRows_Latest() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_ObjectTreaty_Latest BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Buy_ObjectTreaty
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_TreatyRows_Latest();
CREATE OR REPLACE TRIGGER Trg_Buy_DeductionsTreaty_Latest BEFORE INSERT OR UPDATE OR DELETE ON dbo.Tbl_Buy_DeductionsTreaty
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_TreatyRows_Latest();

COMMENT ON FUNCTION dbo.Trg_Buy_TreatyRows_Latest IS
    'Lets only the latest contract detail''s item rows and deductions change. Trigger function of Trg_Buy_ObjectTreaty_Latest and Trg_Buy_DeductionsTreaty_Latest.';
COMMENT ON TRIGGER Trg_Buy_ObjectTreaty_Latest ON dbo.Tbl_Buy_ObjectTreaty IS
    'Only the latest detail''s item rows change (dbo.Trg_Buy_TreatyRows_Latest).';
COMMENT ON TRIGGER Trg_Buy_DeductionsTreaty_Latest ON dbo.Tbl_Buy_DeductionsTreaty IS
    'Only the latest detail''s deductions change (dbo.Trg_Buy_TreatyRows_Latest).';
