-- A document's factor row holds its factor under a share lock until its transaction ends, so that a
-- factor's type or a condition's dates cannot change while a document that uses them is being saved, and
-- the rules of the factor and its conditions see every committed use. New rows lock their factors once per
-- statement, in key order; a row whose factor changes locks its new one.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_DetailBelong_Factor()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, Main, pg_temp AS $$
BEGIN
    IF TG_LEVEL = 'STATEMENT' THEN
        PERFORM 1 FROM Sal.Tbl_DefineBelong b
         WHERE (b.Company, b.RecNo) IN (SELECT n.Company, n.RefBelong FROM new_rows n)
         ORDER BY b.Company, b.RecNo FOR SHARE;
        RETURN NULL;
    END IF;
    PERFORM 1 FROM Sal.Tbl_DefineBelong b WHERE b.RecNo = NEW.RefBelong AND b.Company + 0 = NEW.Company FOR SHARE;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Sal_DetailBelong_Factor() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_DetailBelong_Factor BEFORE UPDATE OF RefBelong ON Sal.Tbl_DetailBelong
    FOR EACH ROW WHEN (NEW.RefBelong IS NOT NULL) EXECUTE FUNCTION Sal.Trg_Sal_DetailBelong_Factor();
CREATE OR REPLACE TRIGGER Trg_Sal_DetailBelong_FactorInsert AFTER INSERT ON Sal.Tbl_DetailBelong
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_Sal_DetailBelong_Factor();
CREATE OR REPLACE TRIGGER Trg_Sal_DetailQtyBelong_Factor BEFORE UPDATE OF RefBelong ON Sal.Tbl_DetailQtyBelong
    FOR EACH ROW WHEN (NEW.RefBelong IS NOT NULL) EXECUTE FUNCTION Sal.Trg_Sal_DetailBelong_Factor();
CREATE OR REPLACE TRIGGER Trg_Sal_DetailQtyBelong_FactorInsert AFTER INSERT ON Sal.Tbl_DetailQtyBelong
    REFERENCING NEW TABLE AS new_rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_Sal_DetailBelong_Factor();

COMMENT ON FUNCTION Sal.Trg_Sal_DetailBelong_Factor IS
    'Trigger function of the Factor and FactorInsert triggers on Sal.Tbl_DetailBelong and Sal.Tbl_DetailQtyBelong.';
COMMENT ON TRIGGER Trg_Sal_DetailBelong_Factor ON Sal.Tbl_DetailBelong IS
    'Holds the new factor of a changed amount factor row under a share lock for the writing transaction.';
COMMENT ON TRIGGER Trg_Sal_DetailBelong_FactorInsert ON Sal.Tbl_DetailBelong IS
    'Holds the factors of new amount factor rows under a share lock for the writing transaction.';
COMMENT ON TRIGGER Trg_Sal_DetailQtyBelong_Factor ON Sal.Tbl_DetailQtyBelong IS
    'Holds the new factor of a changed quantity factor row under a share lock for the writing transaction.';
COMMENT ON TRIGGER Trg_Sal_DetailQtyBelong_FactorInsert ON Sal.Tbl_DetailQtyBelong IS
    'Holds the factors of new quantity factor rows under a share lock for the writing transaction.';
