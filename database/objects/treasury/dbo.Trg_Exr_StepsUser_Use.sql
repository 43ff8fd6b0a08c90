-- A user of a process who issued a request under it stays in the process, whoever writes.
CREATE OR REPLACE FUNCTION dbo.Trg_Exr_StepsUser_Use()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Exr_RequestFromExchequerHead h
                WHERE h.Company = OLD.Company AND h.RefIdSteps = OLD.RefId AND h.IssuantId = OLD.SencenderID) THEN
        RAISE EXCEPTION '%', CASE TG_OP WHEN 'DELETE' THEN 'از فرایند در عملیات بعدی استفاده شده'
                                  ELSE 'از فرایند در عملیات بعدی استفاده شده قابل تغییر نیست' END
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END $$;

CREATE OR REPLACE TRIGGER Trg_Exr_StepsUser_Use
    BEFORE UPDATE OF SencenderID OR DELETE ON Tbl_Exr_RequestSeconderStepsDetail
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Exr_StepsUser_Use();

COMMENT ON FUNCTION dbo.Trg_Exr_StepsUser_Use IS
    'Refuses removing or replacing a process user who issued a request under the process. Trigger function of Trg_Exr_StepsUser_Use.';
COMMENT ON TRIGGER Trg_Exr_StepsUser_Use ON Tbl_Exr_RequestSeconderStepsDetail IS
    'A process user who issued a request under it stays.';
