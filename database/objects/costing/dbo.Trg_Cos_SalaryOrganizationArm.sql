-- A salary or wage cost row of a station stands on no branch the company lacks nor on one its writer is not
-- attached to (Tbl_Main_ArmUsers), whoever writes it (the window's save, a direct statement): the writer
-- could not see it again, as the lines are read by branch.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_SalaryOrganizationArm() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF coalesce(NEW.RNArm1, 0) > 0
       AND (NOT EXISTS (SELECT 1 FROM (SELECT * FROM dbo.Tbl_Main_DefineArm a WHERE a.RecNo = NEW.RNArm1 OFFSET 0) a
           WHERE a.Company = NEW.Company)
            OR NOT Main.Fun_IsInstallationRole()
               AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Main_ArmUsers u
                                WHERE u.Company = NEW.Company AND u.RNArm = NEW.RNArm1
                                  AND u.UserID = Main.Fun_SessionUserID(NEW.Company))) THEN
        RAISE EXCEPTION 'کاربر به شعبه دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Cos_SalaryOrganizationArm
    BEFORE INSERT OR UPDATE OF RNArm1, Company ON dbo.Tbl_Cos_EstimateSalaryOrganization
    FOR EACH ROW EXECUTE FUNCTION dbo.Fun_Cos_SalaryOrganizationArm();

COMMENT ON FUNCTION dbo.Fun_Cos_SalaryOrganizationArm IS
    'Keeps a salary cost row on a branch of its writer''s. Trigger of Tbl_Cos_EstimateSalaryOrganization.';
COMMENT ON TRIGGER Trg_Cos_SalaryOrganizationArm ON dbo.Tbl_Cos_EstimateSalaryOrganization IS
    'Refuses a salary cost row on a branch the company lacks or its writer is not attached to.';
