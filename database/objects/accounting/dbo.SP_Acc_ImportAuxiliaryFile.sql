-- Stages the vouchers of an auxiliary system's exchange file (read and decoded by the program) together
-- with the file's identity, in one transaction: a file whose identity the company registered already, also
-- under another file name, is refused, and a refused line writes nothing, the identity included. Needs the
-- window's right (571). p_species 200 stages corrections of the financial statements' classification
-- and p_ledger as dbo.Fun_Acc_StageVouchers takes them. Returns the number of received vouchers.
DROP FUNCTION IF EXISTS dbo.SP_Acc_ImportAuxiliaryFile(integer, integer, varchar, varchar, jsonb);
DROP FUNCTION IF EXISTS dbo.SP_Acc_ImportAuxiliaryFile(integer, integer, varchar, varchar, jsonb, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Acc_ImportAuxiliaryFile(p_company integer, p_userid integer,
                                                          p_fiscalyear varchar, p_fileid varchar, p_lines jsonb,
                                                          p_species integer DEFAULT NULL,
                                                          p_ledger integer DEFAULT 0)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 571);
    IF length(coalesce(p_fileid, '')) <> 14 THEN
        RAISE EXCEPTION 'فایل صحیح نیست' USING ERRCODE = 'check_violation';
    END IF;
    -- The identity goes in first: a second importer of the same file waits here and is refused.
    INSERT INTO Tbl_Acc_Temp_XMLImported (Company, FileID) VALUES (p_company, p_fileid)
    ON CONFLICT (Company, FileID) DO NOTHING;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فایل قبلا اضافه شده' USING ERRCODE = 'unique_violation';
    END IF;
    RETURN dbo.Fun_Acc_StageVouchers(p_company, p_fiscalyear, p_lines, true, p_species, p_ledger);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_ImportAuxiliaryFile(integer, integer, varchar, varchar, jsonb, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_ImportAuxiliaryFile(integer, integer, varchar, varchar, jsonb, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_ImportAuxiliaryFile IS
    'Stages an exchange file''s vouchers with its identity, once per company, whole or not at all. Called by the auxiliary-system window.';
