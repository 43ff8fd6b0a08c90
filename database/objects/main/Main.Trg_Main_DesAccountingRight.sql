-- The fixed-assets templates of voucher-line descriptions (system 7) need that window's edit right (3636),
-- the warehouse's, purchasing's, ordering's and the shop's (systems 5, 4, 6 and 0) the warehouse window's
-- (1314). Held here for every writer but the installation's role.
CREATE OR REPLACE FUNCTION Main.Trg_Main_DesAccountingRight()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_right integer;
BEGIN
    FOREACH v_right IN ARRAY ARRAY[CASE WHEN NEW.RefSystem = 7 THEN 3636 WHEN NEW.RefSystem IN (0, 4, 5, 6) THEN 1314 END,
                                   CASE WHEN TG_OP = 'UPDATE' AND OLD.RefSystem = 7 THEN 3636
                                        WHEN TG_OP = 'UPDATE' AND OLD.RefSystem IN (0, 4, 5, 6) THEN 1314 END] LOOP
        IF v_right IS NOT NULL AND NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(v_right) THEN
            RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
        END IF;
    END LOOP;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Main_DesAccountingRight
    BEFORE INSERT OR UPDATE ON Tbl_Main_DesAccounting
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_Main_DesAccountingRight();

COMMENT ON FUNCTION Main.Trg_Main_DesAccountingRight IS
    'Trigger function of Trg_Main_DesAccountingRight.';
COMMENT ON TRIGGER Trg_Main_DesAccountingRight ON Tbl_Main_DesAccounting IS
    'A fixed-assets description template needs the right 3636, a warehouse, purchasing or shop one 1314.';
