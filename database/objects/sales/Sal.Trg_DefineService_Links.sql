-- A service tied to an activity or measured by an item attribute is not deleted while the link stands: the
-- link would name no service. Its code and names may change (the links follow the key). For every writer.
CREATE OR REPLACE FUNCTION Sal.Trg_DefineService_Links()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Clr_ProjectRelatedObjects l WHERE l.Company = OLD.Company AND l.RNService = OLD.RecNo) THEN
        RAISE EXCEPTION '%', 'خدمت انتخابی به فعالیت ها اختصاص داده شده است.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Clr.Tbl_NewDefineSpecial s WHERE s.Company = OLD.Company AND s.RefService = OLD.RecNo) THEN
        RAISE EXCEPTION '%', 'از خدمت انتخابی در تعریف ویژگی ها استفاده شده است.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN OLD;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DefineService_Links() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DefineService_Links BEFORE DELETE ON Sal.Tbl_DefineService
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_DefineService_Links();

COMMENT ON FUNCTION Sal.Trg_DefineService_Links IS
    'Refuses deleting a service an activity link or an item attribute names. Trigger function of Trg_DefineService_Links on Sal.Tbl_DefineService.';
COMMENT ON TRIGGER Trg_DefineService_Links ON Sal.Tbl_DefineService IS
    'A service an activity link or an item attribute names stays (Sal.Trg_DefineService_Links).';
