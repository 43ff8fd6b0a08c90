-- A cash box that a cash receipt or payment of the treasury names (by its code) is not deleted, by any user;
-- its cashiers and opening balances keep it by their foreign keys. Runs as its owner so that documents the
-- user may not read count too. A session of the installation's own role (the installer, mending) passes.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_DefineCash_InUse()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND EXISTS (
           SELECT 1 FROM dbo.Tbl_Exr_HeadDocument
            WHERE Company = OLD.Company AND CodeCash = OLD.CodeCash AND IndexDocument IN (201, 202)) THEN
        RAISE EXCEPTION 'صندوق در عملیات صندوق شرکت کرده است.' USING ERRCODE = 'dependent_objects_still_exist';
    END IF;
    RETURN OLD;
END $$;

REVOKE ALL ON FUNCTION dbo.Trg_Acc_DefineCash_InUse() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Acc_DefineCash_InUse BEFORE DELETE ON Tbl_Acc_DefineCash
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Acc_DefineCash_InUse();

COMMENT ON FUNCTION dbo.Trg_Acc_DefineCash_InUse IS 'Trigger function of Trg_Acc_DefineCash_InUse.';
COMMENT ON TRIGGER Trg_Acc_DefineCash_InUse ON Tbl_Acc_DefineCash IS
    'A box the treasury''s cash documents name is not deleted.';
