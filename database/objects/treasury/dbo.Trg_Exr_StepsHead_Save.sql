-- A process is saved only with its users in order: at least one, one of them active, each with a user and
-- a priority, whoever writes the save.
CREATE OR REPLACE FUNCTION dbo.Trg_Exr_StepsHead_Save()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_fault text;
BEGIN
    SELECT CASE WHEN count(*) = 0 THEN 'لطفا یک یا چند کاربر تایید کننده اضافه کنید'
                WHEN count(*) FILTER (WHERE d.IsActive = 1) = 0 THEN 'هیچ کابر فعالی وجود ندارد'
                WHEN count(*) FILTER (WHERE d.SencenderID IS NULL) > 0 THEN 'نام کاربر وارد نشده'
                WHEN count(*) FILTER (WHERE d.PriorityNo IS NULL) > 0 THEN 'اولویت وارد نشده' END
      INTO v_fault
      FROM Tbl_Exr_RequestSeconderStepsDetail d
     WHERE d.Company = NEW.Company AND d.RefId = NEW.Id;
    IF v_fault IS NOT NULL THEN
        RAISE EXCEPTION '%', v_fault USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Exr_StepsHead_Save
    BEFORE UPDATE OF CreateDate, Title, IsActive, AmountControl ON Tbl_Exr_RequestSeconderStepsHead
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Exr_StepsHead_Save();

COMMENT ON FUNCTION dbo.Trg_Exr_StepsHead_Save IS
    'Refuses saving a process without an active user or with a user row lacking its user or priority. Trigger function of Trg_Exr_StepsHead_Save.';
COMMENT ON TRIGGER Trg_Exr_StepsHead_Save ON Tbl_Exr_RequestSeconderStepsHead IS
    'A process is saved only with its users complete and one of them active.';
