-- A purchase contract named by a document (a service purchase based on it, a warehouse or goods purchase
-- document, a goods request) is not deleted, for every writer; the documents of other issuers count too.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_DefineTreaty_Used()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Buy_HeadDocument h
                WHERE h.Company = OLD.Company AND h.TypeBase = 1 AND h.RefDocument = OLD.RecNo)
       OR EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h WHERE h.Company = OLD.Company AND h.RefTreaty = OLD.RecNo)
       OR EXISTS (SELECT 1 FROM Clr.Tbl_HeadOrderBuy h WHERE h.Company = OLD.Company AND h.RefTreaty = OLD.RecNo) THEN
        RAISE EXCEPTION '%', 'از قرارداد انتخابی در اسناد استفاده شده است.' USING ERRCODE = 'check_violation',
            DETAIL = format('treaty %s', OLD.RecNo);
    END IF;
    RETURN OLD;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_DefineTreaty_Used() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_DefineTreaty_Used BEFORE DELETE ON dbo.Tbl_Buy_DefineTreaty
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_DefineTreaty_Used();

COMMENT ON FUNCTION dbo.Trg_Buy_DefineTreaty_Used IS
    'Keeps a contract documents name. Trigger function of Trg_Buy_DefineTreaty_Used.';
COMMENT ON TRIGGER Trg_Buy_DefineTreaty_Used ON dbo.Tbl_Buy_DefineTreaty IS
    'A contract named by a document stays (dbo.Trg_Buy_DefineTreaty_Used).';
