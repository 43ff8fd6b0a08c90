-- A ledger driver that an issued allocation line names keeps its meaning: it is not changed (its delete is
-- refused by the lines' foreign key, with the same message here for every writer).
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_PortionInUse()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DetailCostPortion d
                WHERE d.Company = OLD.Company AND d.RecPortion = OLD.RecNo) THEN
        RAISE EXCEPTION '%', 'اين رکورد قابل ' || CASE WHEN TG_OP = 'DELETE' THEN 'حذف' ELSE 'اصلاح' END
                             || ' نمي باشد.'
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Acc_PortionInUse() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Acc_PortionInUse BEFORE UPDATE OR DELETE ON dbo.Tbl_Acc_DefinePortion
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_PortionInUse();

COMMENT ON FUNCTION dbo.Trg_Acc_PortionInUse IS
    'Refuses a change or delete of a ledger driver an allocation line uses. Trigger of Tbl_Acc_DefinePortion.';
COMMENT ON TRIGGER Trg_Acc_PortionInUse ON dbo.Tbl_Acc_DefinePortion IS
    'Keeps a ledger driver an allocation line uses (dbo.Trg_Acc_PortionInUse).';
