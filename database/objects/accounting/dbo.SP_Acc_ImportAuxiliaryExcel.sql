-- Stages the vouchers read from a workbook (lines as dbo.Fun_Acc_StageVouchers takes them) as received
-- vouchers of the company and fiscal year, in one transaction, whole or not at all; they are issued from the
-- staging area like any received voucher. p_asnotes keeps vouchers whose codes the chart does not take yet
-- (their codes are checked again when they are issued); dates and amounts are checked either way. Needs
-- the workbook import's right (574). p_species and p_ledger as dbo.Fun_Acc_StageVouchers takes them. Returns the number of
-- received vouchers.
DROP FUNCTION IF EXISTS dbo.SP_Acc_ImportAuxiliaryExcel(integer, integer, varchar, jsonb, boolean);
DROP FUNCTION IF EXISTS dbo.SP_Acc_ImportAuxiliaryExcel(integer, integer, varchar, jsonb, boolean, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Acc_ImportAuxiliaryExcel(p_company integer, p_userid integer,
                                                           p_fiscalyear varchar, p_lines jsonb,
                                                           p_asnotes boolean, p_species integer DEFAULT NULL,
                                                           p_ledger integer DEFAULT 0)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 574);
    -- A branch named on a line must be the company's and open to the user's edits.
    IF EXISTS (SELECT 1 FROM jsonb_array_elements(p_lines) e(v)
                WHERE coalesce((e.v->>'RNArm')::integer, 0) <> 0
                  AND NOT EXISTS (SELECT 1 FROM Tbl_Main_ArmUsers u
                                   WHERE u.Company = p_company AND u.UserID = p_userid
                                     AND u.RNArm = (e.v->>'RNArm')::integer AND u.AccessEdit = 1)) THEN
        RAISE EXCEPTION 'کاربر به کد شعبه وارد شده دسترسی ندارد' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN dbo.Fun_Acc_StageVouchers(p_company, p_fiscalyear, p_lines, NOT coalesce(p_asnotes, false), p_species,
                                      p_ledger);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_ImportAuxiliaryExcel(integer, integer, varchar, jsonb, boolean, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_ImportAuxiliaryExcel(integer, integer, varchar, jsonb, boolean, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_ImportAuxiliaryExcel IS
    'Stages a workbook''s vouchers as received vouchers, whole or not at all. Called by the workbook import window.';
