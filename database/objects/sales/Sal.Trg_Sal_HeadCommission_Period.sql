-- An inactive period takes no new, changed or deleted calculation, for every writer; a calculation stays
-- with its period. The period row is share-locked, so its active flag and its conditions, agents and
-- factors (Trg_Sal_CommissionPart_Fixed) do not change under a calculation being written.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_HeadCommission_Period()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_row record;
    v_active smallint;
BEGIN
    IF TG_OP = 'UPDATE' AND (NEW.Company, NEW.RefCommission) IS DISTINCT FROM (OLD.Company, OLD.RefCommission) THEN
        RAISE EXCEPTION 'محاسبه به دوره دیگری منتقل نمی شود.' USING ERRCODE = 'check_violation';
    END IF;
    v_row := CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    SELECT p.IsActive INTO v_active FROM Sal.Tbl_DefineCommission p
     WHERE p.RecNo = v_row.RefCommission AND p.Company + 0 = v_row.Company FOR SHARE;
    IF coalesce(v_active, 0) <> 1 AND (FOUND OR TG_OP <> 'DELETE') THEN
        RAISE EXCEPTION 'دوره انتخابی غیر فعال می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN v_row;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Sal_HeadCommission_Period() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_HeadCommission_Period BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_HeadCommission
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_HeadCommission_Period();

COMMENT ON FUNCTION Sal.Trg_Sal_HeadCommission_Period IS 'Trigger function of Trg_Sal_HeadCommission_Period.';
COMMENT ON TRIGGER Trg_Sal_HeadCommission_Period ON Sal.Tbl_HeadCommission IS
    'An inactive period takes no new, changed or deleted calculation.';
