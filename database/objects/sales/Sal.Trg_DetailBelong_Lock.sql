-- A locked factor row of a sale document (IsLock 1) keeps its figures for every writer, the installation
-- role's direct statements too: its document row, factor, kind, base, parameter and amounts are not changed,
-- nor is it unlocked, and it is not deleted while its document row stands (it goes with the row or the
-- document). The saves leave such rows as they are (Sal.SP_SaveDocumentFactors, Sal.SP_BelongTODetailDocument).
CREATE OR REPLACE FUNCTION Sal.Trg_DetailBelong_Lock()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, Main, pg_temp AS $$
BEGIN
    IF OLD.IsLock = 1 THEN
        IF TG_OP = 'UPDATE'
           AND (NEW.Company, NEW.RecNo, NEW.RefRecNo, NEW.RefDRecNo, NEW.RefBelong, NEW.IndexType, NEW.SumAmount,
                NEW.Amount, NEW.AmountBelong, NEW.CurAmountBelong, NEW.IsChange, NEW.IsLock)
               IS DISTINCT FROM
               (OLD.Company, OLD.RecNo, OLD.RefRecNo, OLD.RefDRecNo, OLD.RefBelong, OLD.IndexType, OLD.SumAmount,
                OLD.Amount, OLD.AmountBelong, OLD.CurAmountBelong, OLD.IsChange, OLD.IsLock) THEN
            RAISE EXCEPTION '%', 'عامل انتخابی قابل تغییر نمی باشد.' USING ERRCODE = 'check_violation',
                DETAIL = format('locked factor row %s of document %s', OLD.RecNo, OLD.RefRecNo);
        ELSIF TG_OP = 'DELETE'
              AND EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_HeadDocument h WHERE h.RecNo = OLD.RefRecNo OFFSET 0) h
                  WHERE h.Company = OLD.Company)
              AND EXISTS (SELECT 1 FROM (SELECT * FROM Sal.Tbl_DetailDocument d
                                                 WHERE d.DRecNo = OLD.RefDRecNo OFFSET 0) d
                           WHERE d.Company = OLD.Company) THEN
            RAISE EXCEPTION '%', 'عامل انتخابی قابل حذف نمی باشد.' USING ERRCODE = 'check_violation',
                DETAIL = format('locked factor row %s of document %s', OLD.RecNo, OLD.RefRecNo);
        END IF;
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DetailBelong_Lock() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DetailBelong_Lock BEFORE UPDATE OR DELETE ON Sal.Tbl_DetailBelong
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DetailBelong_Lock();

COMMENT ON FUNCTION Sal.Trg_DetailBelong_Lock IS
    'Holds a locked amount factor row of a sale document for every writer. Trigger function of Trg_DetailBelong_Lock.';
COMMENT ON TRIGGER Trg_DetailBelong_Lock ON Sal.Tbl_DetailBelong IS
    'A locked factor row keeps its figures and stays while its document row does (Sal.Trg_DetailBelong_Lock).';
