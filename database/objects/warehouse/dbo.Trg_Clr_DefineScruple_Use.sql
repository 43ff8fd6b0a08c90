-- A unit that items count in keeps its title and measure and is not deleted; only its Latin title may
-- change. Held by the server for every writer.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_DefineScruple_Use()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
BEGIN
    IF TG_OP = 'UPDATE' AND NEW.NameScruple IS NOT DISTINCT FROM OLD.NameScruple
       AND NEW.IndexMeasure IS NOT DISTINCT FROM OLD.IndexMeasure AND NEW.RecNo = OLD.RecNo
       AND NEW.Company = OLD.Company THEN
        RETURN NEW;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject o
                WHERE o.Company = OLD.Company AND (o.RNScruple = OLD.RecNo OR o.RNSecScruple = OLD.RecNo)
                FOR KEY SHARE) THEN
        RAISE EXCEPTION 'اين رکورد قابل % نمي باشد.', CASE WHEN TG_OP = 'DELETE' THEN 'حذف' ELSE 'ويرايش' END
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_DefineScruple_Use
    BEFORE DELETE OR UPDATE ON Tbl_Clr_DefineScruple
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_DefineScruple_Use();

COMMENT ON FUNCTION dbo.Trg_Clr_DefineScruple_Use IS
    'Refuses deleting a unit of measure items use, or changing its title or measure. Trigger function of Trg_Clr_DefineScruple_Use.';
COMMENT ON TRIGGER Trg_Clr_DefineScruple_Use ON Tbl_Clr_DefineScruple IS
    'Keeps units of measure that items use.';
