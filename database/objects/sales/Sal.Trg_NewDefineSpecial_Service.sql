-- The service a special measures stays while sale rows invoice it from rows carrying the special: those
-- rows' open quantities were weighed against it.
CREATE OR REPLACE FUNCTION Sal.Trg_NewDefineSpecial_Service()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Clr.Tbl_DetailDocumentSpecialAndValue v
                 JOIN LATERAL (SELECT * FROM Clr.Tbl_DetailDocumentSpecial t WHERE t.RecNo = v.refRecNo OFFSET 0) t
                     ON t.Company = v.Company
                 JOIN Sal.Tbl_DetailDocument x ON x.Company = t.Company AND x.RecNoAdvert = t.RefDRecNo
                WHERE v.Company = OLD.Company AND v.SpecialID = OLD.RecNo AND t.TagSystem = 1
                  AND x.KindOfService = 2 AND x.RNObject = OLD.RefService
                  AND x.IndexAdvert NOT BETWEEN 3000 AND 3499) THEN
        RAISE EXCEPTION '%', 'خدمت این ویژگی در اسناد فروش استفاده شده است.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_NewDefineSpecial_Service() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_NewDefineSpecial_Service BEFORE UPDATE OF RefService ON Clr.Tbl_NewDefineSpecial
    FOR EACH ROW WHEN (OLD.RefService IS NOT NULL AND OLD.RefService IS DISTINCT FROM NEW.RefService)
    EXECUTE FUNCTION Sal.Trg_NewDefineSpecial_Service();

COMMENT ON FUNCTION Sal.Trg_NewDefineSpecial_Service IS
    'Refuses changing the service of a special that sale rows invoice from. Trigger function of Trg_NewDefineSpecial_Service on Clr.Tbl_NewDefineSpecial.';
COMMENT ON TRIGGER Trg_NewDefineSpecial_Service ON Clr.Tbl_NewDefineSpecial IS
    'The service of a special stays while sale rows invoice it (Sal.Trg_NewDefineSpecial_Service).';
