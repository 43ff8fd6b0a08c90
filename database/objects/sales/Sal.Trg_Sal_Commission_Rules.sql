-- A commission period with conditions, agents or factors changes only its active flag and is not deleted,
-- for every writer: what was entered for it was entered under its dates and bases.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_Commission_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_links text;
BEGIN
    IF TG_OP = 'UPDATE' AND (NEW.Company, NEW.RecNo, NEW.CourseName, NEW.StartDate, NEW.EndDate, NEW.IsReSale,
                             NEW.IndexPeriod, NEW.IndexOperation, NEW.IndexCalculation, NEW.IsInterim,
                             NEW.IsSeconder, NEW.IsTerminate, NEW.IsDisproof)
                            IS NOT DISTINCT FROM
                            (OLD.Company, OLD.RecNo, OLD.CourseName, OLD.StartDate, OLD.EndDate, OLD.IsReSale,
                             OLD.IndexPeriod, OLD.IndexOperation, OLD.IndexCalculation, OLD.IsInterim,
                             OLD.IsSeconder, OLD.IsTerminate, OLD.IsDisproof) THEN
        RETURN NEW;
    END IF;
    v_links := Sal.Fun_CommissionLinks(OLD.Company, OLD.RecNo);
    IF v_links IS NOT NULL THEN
        RAISE EXCEPTION '%', v_links USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Sal_Commission_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_Commission_Rules BEFORE UPDATE OR DELETE ON Sal.Tbl_DefineCommission
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_Commission_Rules();

COMMENT ON FUNCTION Sal.Trg_Sal_Commission_Rules IS 'Trigger function of Trg_Sal_Commission_Rules.';
COMMENT ON TRIGGER Trg_Sal_Commission_Rules ON Sal.Tbl_DefineCommission IS
    'A period with conditions, agents or factors changes only its active flag and stays.';
