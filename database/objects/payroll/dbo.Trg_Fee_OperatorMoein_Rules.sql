-- A link names what posting reads it by, for every writer: an employment type and an insurance kind of the
-- row's company, an item the links window offers (a salary item P<code>, a loan kind by its Latin code, a
-- savings fund's share D<n>, DM<n> or DE<n> with code 900 + n, or the net pay "Pay" with code 1) and a
-- Moein of the company whose code is the one the row repeats. A link whose Moein is deleted later stays
-- (posting names it as a line in error).
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_OperatorMoein_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Fee_DefineEmployeeType e
                                          WHERE e.EmployeeCode = NEW.EmployeeCode OFFSET 0) e
                    WHERE e.Company = NEW.Company) THEN
        RAISE EXCEPTION 'نوع استخدامی % تعریف نشده است', NEW.EmployeeCode USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Fee_DefineInsurance i
                                          WHERE i.CodeInsurance = NEW.CodeInsurance OFFSET 0) i
                    WHERE i.Company = NEW.Company) THEN
        RAISE EXCEPTION 'نوع بیمه % تعریف نشده است', NEW.CodeInsurance USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NOT (
           (NEW.LatinOperator = 'Pay' AND NEW.CodeOperator = 1)
        OR EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Fee_BehoofMaster b
                                          WHERE b.BehoofCode = NEW.CodeOperator OFFSET 0) b
                    WHERE b.Company = NEW.Company
                      AND 'P' || b.BehoofCode = NEW.LatinOperator)
        OR EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Fee_DefineLoan l WHERE l.CodeLoan = NEW.CodeOperator OFFSET 0) l
                    WHERE l.Company = NEW.Company
                      AND l.LatinLoan = NEW.LatinOperator)
        OR EXISTS (SELECT 1 FROM Tbl_Fee_DefineDepository f
                    WHERE f.Company = NEW.Company AND 900 + f.RecNo = NEW.CodeOperator
                      AND NEW.LatinOperator IN ('D' || f.RecNo, 'DM' || f.RecNo, 'DE' || f.RecNo))) THEN
        RAISE EXCEPTION 'عامل حقوقی % تعریف نشده است', NEW.LatinOperator USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Acc_DefineMoein m WHERE m.RecNo = NEW.RNMoein OFFSET 0) m
                    WHERE m.Company = NEW.Company AND m.CodeMoein = NEW.CodeMoein) THEN
        RAISE EXCEPTION 'کد معین % تعریف نشده است', NEW.CodeMoein USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_OperatorMoein_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_OperatorMoein_Rules BEFORE INSERT OR UPDATE ON Tbl_Fee_OperatorMoein
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_OperatorMoein_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_OperatorMoein_Rules IS
    'Refuses a link of a salary item to a Moein that names no real employment type, insurance kind, item or Moein of its company. Trigger of Tbl_Fee_OperatorMoein.';
COMMENT ON TRIGGER Trg_Fee_OperatorMoein_Rules ON Tbl_Fee_OperatorMoein IS
    'Holds the links'' references (dbo.Trg_Fee_OperatorMoein_Rules).';
