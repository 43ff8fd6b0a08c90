-- A link for every writer: its budget code is a row of the level's budget table and its accounting code one
-- of the level's accounting table, in the link's company; a centre is an accounting responsibility centre.
-- Uniqueness is the table's (one link per accounting code of a level, per centre).
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_LinkBudAndAcc()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    l record;
    v_found boolean;
BEGIN
    SELECT * INTO l FROM dbo.Fun_Bud_LinkLevel(NEW.TypeCoding);
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM dbo.%I WHERE Company = $1 AND RecNo = $2)', l.BudTable)
       INTO v_found USING NEW.Company, NEW.BudRecNo;
    IF NOT v_found THEN
        RAISE EXCEPTION 'لطفا کدینگ بودجه را انتخاب نمایید' USING ERRCODE = 'foreign_key_violation';
    END IF;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM dbo.%I WHERE Company = $1 AND RecNo = $2)', l.AccTable)
       INTO v_found USING NEW.Company, NEW.AccRecNo;
    IF NOT v_found THEN
        RAISE EXCEPTION 'کد حسابداری "%" در این سطح وجود ندارد', NEW.AccRecNo USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NEW.AccRecNo1 IS NOT NULL AND NOT EXISTS (
            SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefineCostCenter c WHERE c.RecNo = NEW.AccRecNo1 OFFSET 0) c
                WHERE c.Company = NEW.Company) THEN
        RAISE EXCEPTION 'مرکز مسئولیت حسابداری وجود ندارد' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Bud_LinkBudAndAcc BEFORE INSERT OR UPDATE ON Tbl_Bud_LinkBudAndAcc
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_LinkBudAndAcc();

COMMENT ON FUNCTION dbo.Trg_Bud_LinkBudAndAcc IS 'Trigger function of Trg_Bud_LinkBudAndAcc.';
COMMENT ON TRIGGER Trg_Bud_LinkBudAndAcc ON Tbl_Bud_LinkBudAndAcc IS
    'A link names a budget and an accounting code of its level (and an accounting centre) of its company.';
