-- The fixed-assets templates of voucher-line descriptions (system 7) need that window's edit right (3636);
-- the other systems' windows check none. Held here for every writer but the installation's role.
CREATE OR REPLACE FUNCTION Main.Trg_Main_DesAccountingRight()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF (NEW.RefSystem = 7 OR (TG_OP = 'UPDATE' AND OLD.RefSystem = 7)) AND NOT Main.Fun_IsInstallationRole()
       AND NOT Main.Fun_HasRight(3636) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Main_DesAccountingRight
    BEFORE INSERT OR UPDATE ON Tbl_Main_DesAccounting
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_Main_DesAccountingRight();

COMMENT ON FUNCTION Main.Trg_Main_DesAccountingRight IS
    'Trigger function of Trg_Main_DesAccountingRight.';
COMMENT ON TRIGGER Trg_Main_DesAccountingRight ON Tbl_Main_DesAccounting IS
    'A fixed-assets description template needs the right 3636.';
