-- A purchase contract with details, for every writer: it keeps its number, activity (and the activity's group
-- taken with it) and supplier, and it is not deleted.
CREATE OR REPLACE FUNCTION dbo.Trg_Buy_DefineTreaty_Details()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Tbl_Buy_DetailTreaty d WHERE d.Company = OLD.Company AND d.RefTreaty = OLD.RecNo) THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RAISE EXCEPTION '%', 'جزئیات قرارداد وارد شده است.' USING ERRCODE = 'check_violation',
            DETAIL = format('treaty %s', OLD.RecNo);
    END IF;
    IF (NEW.Company, NEW.RecNo, NEW.TreatyNo, NEW.RefProject, NEW.RNGroupProject, NEW.RNPersona, NEW.RNCompany)
       IS DISTINCT FROM (OLD.Company, OLD.RecNo, OLD.TreatyNo, OLD.RefProject, OLD.RNGroupProject, OLD.RNPersona,
                         OLD.RNCompany) THEN
        RAISE EXCEPTION '%', 'جزئیات قرارداد وارد شده است و شماره، فعالیت و طرف قرارداد آن قابل تغییر نیست.'
            USING ERRCODE = 'check_violation', DETAIL = format('treaty %s', OLD.RecNo);
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Buy_DefineTreaty_Details() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Buy_DefineTreaty_Details BEFORE UPDATE OR DELETE ON dbo.Tbl_Buy_DefineTreaty
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Buy_DefineTreaty_Details();

COMMENT ON FUNCTION dbo.Trg_Buy_DefineTreaty_Details IS
    'Keeps a contract with details, its number, activity and supplier. Trigger function of Trg_Buy_DefineTreaty_Details.';
COMMENT ON TRIGGER Trg_Buy_DefineTreaty_Details ON dbo.Tbl_Buy_DefineTreaty IS
    'A contract with details keeps its number, activity and supplier and stays (dbo.Trg_Buy_DefineTreaty_Details).';
