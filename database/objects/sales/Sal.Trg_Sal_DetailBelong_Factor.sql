-- A document's factor row holds its factor under a share lock until its transaction ends, so that a
-- factor's type or a condition's dates cannot change while a document that uses them is being saved, and
-- the rules of the factor and its conditions see every committed use.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_DetailBelong_Factor()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, Main, pg_temp AS $$
BEGIN
    PERFORM 1 FROM Sal.Tbl_DefineBelong b WHERE b.Company = NEW.Company AND b.RecNo = NEW.RefBelong FOR SHARE;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Sal_DetailBelong_Factor() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_DetailBelong_Factor BEFORE INSERT OR UPDATE OF RefBelong ON Sal.Tbl_DetailBelong
    FOR EACH ROW WHEN (NEW.RefBelong IS NOT NULL) EXECUTE FUNCTION Sal.Trg_Sal_DetailBelong_Factor();
CREATE OR REPLACE TRIGGER Trg_Sal_DetailQtyBelong_Factor BEFORE INSERT OR UPDATE OF RefBelong ON Sal.Tbl_DetailQtyBelong
    FOR EACH ROW WHEN (NEW.RefBelong IS NOT NULL) EXECUTE FUNCTION Sal.Trg_Sal_DetailBelong_Factor();

COMMENT ON FUNCTION Sal.Trg_Sal_DetailBelong_Factor IS
    'Trigger function of Trg_Sal_DetailBelong_Factor and Trg_Sal_DetailQtyBelong_Factor.';
COMMENT ON TRIGGER Trg_Sal_DetailBelong_Factor ON Sal.Tbl_DetailBelong IS
    'Holds the factor of an amount factor row under a share lock for the writing transaction.';
COMMENT ON TRIGGER Trg_Sal_DetailQtyBelong_Factor ON Sal.Tbl_DetailQtyBelong IS
    'Holds the factor of a quantity factor row under a share lock for the writing transaction.';
