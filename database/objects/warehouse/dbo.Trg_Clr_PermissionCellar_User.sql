-- A user's warehouse rights name a user of the warehouse's company. Rows the installation's role writes
-- (set-up, databases brought up from the older system) are taken as they are.
CREATE OR REPLACE FUNCTION dbo.Trg_Clr_PermissionCellar_User()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole()
       AND NOT EXISTS (SELECT 1 FROM (SELECT * FROM dbo.Tbl_Main_DefineUser u WHERE u.UserID = NEW.UserID OFFSET 0) u
           WHERE u.Company = NEW.Company) THEN
        RAISE EXCEPTION 'نام کاربر نامعتبر مي باشد.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Clr_PermissionCellar_User
    BEFORE INSERT OR UPDATE OF Company, UserID ON Tbl_Clr_PermissionCellar
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Clr_PermissionCellar_User();

COMMENT ON FUNCTION dbo.Trg_Clr_PermissionCellar_User IS
    'Refuses a user''s warehouse rights row for no user of the company. Trigger function of Trg_Clr_PermissionCellar_User.';
COMMENT ON TRIGGER Trg_Clr_PermissionCellar_User ON Tbl_Clr_PermissionCellar IS
    'Keeps warehouse rights on the company''s users.';
