-- A backup's row in the list names the user who took it and when, as the server sees them: the session's
-- company and user (filled in when left out, refused when another is named), the server's time and solar
-- date, whatever the writer sent. The size is the client's measure of its own file, which the server cannot
-- see (the dump is written on the client's side): taken only as a non-negative figure, on the row of the
-- user who reports it. The installation role's own rows pass.
CREATE OR REPLACE FUNCTION Main.Trg_UserBackUp_Stamp()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_user integer;
BEGIN
    IF NEW.Size < 0 THEN
        RAISE EXCEPTION 'backup size must not be negative' USING ERRCODE = 'check_violation';
    END IF;
    IF Main.Fun_IsInstallationRole() THEN
        RETURN NEW;
    END IF;
    v_company := Main.Fun_SessionCompany();
    v_user := Main.Fun_SessionUserID(v_company);
    IF v_user IS NULL OR (coalesce(NEW.Company, v_company), coalesce(NEW.UserID, v_user)) <> (v_company, v_user) THEN
        RAISE EXCEPTION 'permission denied: a backup of another user' USING ERRCODE = 'insufficient_privilege';
    END IF;
    NEW.Company := v_company;
    NEW.UserID := v_user;
    NEW.CreateDate := localtimestamp;
    NEW.FarsiDate := dbo.Fun_Main_MiladiToShamsi(current_date);
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Main.Trg_UserBackUp_Stamp() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_UserBackUp_Stamp BEFORE INSERT ON dbo.Tbl_Main_UserBackUp
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_UserBackUp_Stamp();

COMMENT ON FUNCTION Main.Trg_UserBackUp_Stamp IS
    'Trigger function of Trg_UserBackUp_Stamp.';
COMMENT ON TRIGGER Trg_UserBackUp_Stamp ON dbo.Tbl_Main_UserBackUp IS
    'A backup''s row of the session''s own company and user, stamped with the server''s time and solar date; its size never negative.';
