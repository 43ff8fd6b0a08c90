-- A warehouse in use keeps its code, title and active flag, as the warehouse window locks them: one that
-- documents name, or whose root place has places below it or lists items (its places' codes begin with its
-- code). Held for every user's role; the installation's role (data brought up from the older system) is
-- not limited.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_DefineCellar_Kept()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF Main.Fun_IsInstallationRole()
       OR (NEW.CodeCellar IS NOT DISTINCT FROM OLD.CodeCellar AND NEW.NameCellar IS NOT DISTINCT FROM OLD.NameCellar
           AND NEW.Active IS NOT DISTINCT FROM OLD.Active) THEN
        RETURN NEW;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument d WHERE d.Company = OLD.Company AND d.RNCellar = OLD.RecNo) THEN
        RAISE EXCEPTION 'انبار انتخابی در عملیات انبار استفاده شده است.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlace c JOIN LATERAL (SELECT * FROM Tbl_Clr_PhysicalPlace r
                                                                           WHERE r.RecNo = c.RNChild OFFSET 0) r
                   ON r.Company = c.Company AND r.RNChild = 0
                WHERE c.Company = OLD.Company AND r.RNCellar = OLD.RecNo) THEN
        RAISE EXCEPTION 'برای انبار انتخابی زیر شاخه معرفی شده است.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlaceObject o JOIN LATERAL (SELECT * FROM Tbl_Clr_PhysicalPlace r
                                                                                 WHERE r.RecNo = o.RNPhysical OFFSET 0) r
                   ON r.Company = o.Company AND r.RNChild = 0
                WHERE o.Company = OLD.Company AND r.RNCellar = OLD.RecNo) THEN
        RAISE EXCEPTION 'در انبار انتخابی کالا وجود دارد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_DefineCellar_Kept
    BEFORE UPDATE OF CodeCellar, NameCellar, Active ON Tbl_Clr_DefineCellar
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_DefineCellar_Kept();

COMMENT ON FUNCTION dbo.Trg_Clr_DefineCellar_Kept IS
    'Refuses a user''s change of the code, title or active flag of a warehouse that documents name or whose root place has places or items. Trigger function of Trg_Clr_DefineCellar_Kept.';
COMMENT ON TRIGGER Trg_Clr_DefineCellar_Kept ON Tbl_Clr_DefineCellar IS
    'Keeps a used warehouse''s code, title and active flag.';
