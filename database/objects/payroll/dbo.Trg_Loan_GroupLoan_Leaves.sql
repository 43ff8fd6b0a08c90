-- Loan kinds sit only in groups with no groups under them, for every writer: a kind is not put in a group
-- that has sub-groups, and a group is not put under one that holds kinds. Both sides lock the group the
-- kind or the sub-group goes into, so two sessions adding a kind and a sub-group at once are checked one
-- after the other.
CREATE OR REPLACE FUNCTION dbo.Trg_Loan_GroupLoan_Leaves()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_TABLE_NAME = 'tbl_loan_defineloan' THEN
        IF TG_OP = 'UPDATE' AND NEW.Id_GroupLoan IS NOT DISTINCT FROM OLD.Id_GroupLoan THEN
            RETURN NEW;
        END IF;
        PERFORM 1 FROM Tbl_Loan_GroupLoan g WHERE g.Company = NEW.Company AND g.Id = NEW.Id_GroupLoan
            FOR NO KEY UPDATE;
        IF EXISTS (SELECT 1 FROM Tbl_Loan_GroupLoan g
                    WHERE g.Company = NEW.Company AND g.ParentId = NEW.Id_GroupLoan) THEN
            RAISE EXCEPTION 'فقط آخرین لایه قابل انتخاب است!' USING ERRCODE = 'check_violation';
        END IF;
    ELSE
        IF coalesce(NEW.ParentId, 0) = 0
           OR (TG_OP = 'UPDATE' AND NEW.ParentId IS NOT DISTINCT FROM OLD.ParentId) THEN
            RETURN NEW;
        END IF;
        PERFORM 1 FROM Tbl_Loan_GroupLoan g WHERE g.Company = NEW.Company AND g.Id = NEW.ParentId
            FOR NO KEY UPDATE;
        IF EXISTS (SELECT 1 FROM Tbl_Loan_DefineLoan k
                    WHERE k.Company = NEW.Company AND k.Id_GroupLoan = NEW.ParentId) THEN
            RAISE EXCEPTION 'در گروه انتخابی تسهیلات تعریف شده است' USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Loan_GroupLoan_Leaves() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Loan_GroupLoan_Leaves BEFORE INSERT OR UPDATE ON Tbl_Loan_GroupLoan
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Loan_GroupLoan_Leaves();
CREATE OR REPLACE TRIGGER Trg_Loan_DefineLoan_Leaves BEFORE INSERT OR UPDATE ON Tbl_Loan_DefineLoan
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Loan_GroupLoan_Leaves();

COMMENT ON FUNCTION dbo.Trg_Loan_GroupLoan_Leaves IS
    'Keeps loan kinds in the groups at the bottom of the tree. Trigger function of Trg_Loan_GroupLoan_Leaves and Trg_Loan_DefineLoan_Leaves.';
COMMENT ON TRIGGER Trg_Loan_GroupLoan_Leaves ON Tbl_Loan_GroupLoan IS
    'A group is not put under one that holds loan kinds (dbo.Trg_Loan_GroupLoan_Leaves).';
COMMENT ON TRIGGER Trg_Loan_DefineLoan_Leaves ON Tbl_Loan_DefineLoan IS
    'A loan kind is not put in a group with sub-groups (dbo.Trg_Loan_GroupLoan_Leaves).';
