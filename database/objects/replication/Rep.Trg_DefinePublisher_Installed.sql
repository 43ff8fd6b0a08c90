-- An installed publication is a publication of the engine: only the install and remove functions change
-- its mark, and while it stands its code, its tables and the row itself stay as they are, for every writer.
CREATE OR REPLACE FUNCTION Rep.Trg_DefinePublisher_Installed()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_installed boolean;
BEGIN
    IF Main.Fun_RuleSwitchedOff('rep.install') THEN
        RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_TABLE_NAME = 'tbl_definepublisher' THEN
        IF TG_OP = 'INSERT' THEN
            NEW.Install := 0;
            RETURN NEW;
        END IF;
        v_installed := OLD.Install = 1;
        IF TG_OP = 'UPDATE' THEN
            NEW.Install := OLD.Install;
            IF NOT v_installed OR (NEW.Company, NEW.PublisherCode, NEW.TwoWay) IS NOT DISTINCT FROM (OLD.Company, OLD.PublisherCode, OLD.TwoWay) THEN
                RETURN NEW;
            END IF;
        END IF;
    ELSE
        v_installed := EXISTS (SELECT 1 FROM (SELECT * FROM Rep.Tbl_DefinePublisher p
                                               WHERE p.RecNo IN (OLD.RefPublisher, NEW.RefPublisher) OFFSET 0) p
                                WHERE p.Install = 1
                                  AND ((TG_OP <> 'INSERT' AND (p.Company, p.RecNo) = (OLD.Company, OLD.RefPublisher))
                                       OR (TG_OP <> 'DELETE' AND (p.Company, p.RecNo) = (NEW.Company, NEW.RefPublisher))));
    END IF;
    IF v_installed THEN
        RAISE EXCEPTION '%', 'منتشر کننده نصب شده است.' USING ERRCODE = 'TS003';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Rep.Trg_DefinePublisher_Installed() FROM PUBLIC;
CREATE OR REPLACE TRIGGER Trg_DefinePublisher_Installed BEFORE INSERT OR UPDATE OR DELETE ON Rep.Tbl_DefinePublisher
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_DefinePublisher_Installed();
CREATE OR REPLACE TRIGGER Trg_TablePublisher_Installed BEFORE INSERT OR UPDATE OR DELETE ON Rep.Tbl_TablePublisher
    FOR EACH ROW EXECUTE FUNCTION Rep.Trg_DefinePublisher_Installed();
COMMENT ON FUNCTION Rep.Trg_DefinePublisher_Installed IS
    'Keeps an installed publication and its tables as they are. Trigger of Rep.Tbl_DefinePublisher and Rep.Tbl_TablePublisher.';
COMMENT ON TRIGGER Trg_DefinePublisher_Installed ON Rep.Tbl_DefinePublisher IS
    'The install mark is the install function''s; an installed publication stays (Rep.Trg_DefinePublisher_Installed).';
COMMENT ON TRIGGER Trg_TablePublisher_Installed ON Rep.Tbl_TablePublisher IS
    'An installed publication keeps its tables (Rep.Trg_DefinePublisher_Installed).';
