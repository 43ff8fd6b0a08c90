-- A serial-numbered item is counted in one unit: a user's role gives it no second unit, and makes no item
-- with a second unit serial-numbered. Rows the installation's role writes (data of earlier installations)
-- are taken as they are.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_DefineObject_SerialUnit()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NEW.Serial = 1 AND NEW.RNSecScruple IS NOT NULL AND NOT Main.Fun_IsInstallationRole()
       AND (TG_OP = 'INSERT' OR OLD.Serial IS DISTINCT FROM 1 OR OLD.RNSecScruple IS DISTINCT FROM NEW.RNSecScruple) THEN
        RAISE EXCEPTION ' تعریف واحد سنجش دوم برای کالای سریال پذیر ،امکان پذیر نیست!' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_DefineObject_SerialUnit
    BEFORE INSERT OR UPDATE OF Serial, RNSecScruple ON Tbl_Clr_DefineObject
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_DefineObject_SerialUnit();

COMMENT ON FUNCTION dbo.Trg_Clr_DefineObject_SerialUnit IS
    'Refuses a user''s second unit on a serial-numbered item. Trigger function of Trg_Clr_DefineObject_SerialUnit.';
COMMENT ON TRIGGER Trg_Clr_DefineObject_SerialUnit ON Tbl_Clr_DefineObject IS
    'Keeps serial-numbered items in one unit.';
