-- Stages the company's vouchers of the interface table (Tbl_Acc_DetailDocument_Interface) as received vouchers
-- of the company and fiscal year, in one transaction: lines with one DocumentNo form one voucher, ordered by Row.
-- Refused whole, before anything is written, when the table is empty, a voucher's debits and credits
-- differ (the first such number is named), a branch code is unknown, or a line fails the checks of
-- dbo.Fun_Acc_StageVouchers. The table is left as it is. Needs the window's right (571). Returns the
-- number of received vouchers. p_species and p_ledger as dbo.Fun_Acc_StageVouchers takes them.
DROP FUNCTION IF EXISTS dbo.SP_Acc_ImportAuxiliaryTable(integer, integer, varchar);
DROP FUNCTION IF EXISTS dbo.SP_Acc_ImportAuxiliaryTable(integer, integer, varchar, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Acc_ImportAuxiliaryTable(p_company integer, p_userid integer,
                                                           p_fiscalyear varchar, p_species integer DEFAULT NULL,
                                                           p_ledger integer DEFAULT 0)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_number integer;
    v_code varchar;
    v_lines jsonb;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 571);
    -- The rows read are the rows checked: the auxiliary system's writers wait until this import ends.
    LOCK TABLE Tbl_Acc_DetailDocument_Interface IN SHARE MODE;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Acc_DetailDocument_Interface i WHERE i.Company = p_company) THEN
        RAISE EXCEPTION 'در جدول مربوطه، اطلاعاتی برای انتقال وجود ندارد' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT i.DocumentNo INTO v_number FROM Tbl_Acc_DetailDocument_Interface i
     WHERE i.Company = p_company
     GROUP BY i.DocumentNo HAVING sum(i.Debtor) <> sum(i.Creditor) ORDER BY i.DocumentNo LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', '      سند شماره ' || v_number || ' تراز نمی باشد!         ' || chr(13)
                             || 'لطفا سند مربوطه را بازنگری و مجددا اقدام فرمایید.'
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT i.CodeArm INTO v_code FROM Tbl_Acc_DetailDocument_Interface i
     WHERE i.Company = p_company AND btrim(coalesce(i.CodeArm, '')) <> ''
       AND NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineArm a WHERE a.Company = p_company AND a.CodeArm = btrim(i.CodeArm))
     ORDER BY i.DocumentNo, i.Row LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', ' شعبه ای با کد  ' || v_code || ' یافت نشد ' USING ERRCODE = 'check_violation';
    END IF;
    SELECT jsonb_agg(jsonb_build_object(
               'Voucher', i.DocumentNo::text, 'DocumentDate', i.DocumentDate,
               'RNArm', coalesce((SELECT a.RecNo FROM Tbl_Main_DefineArm a
                                   WHERE a.Company = p_company AND a.CodeArm = btrim(i.CodeArm) LIMIT 1), 0),
               'CodeMoein', i.CodeMoein, 'CodeFormal', i.CodeFormal, 'CodeCostCenter', i.CodeCostCenter,
               'CodeProject', i.CodeProject, 'Des', i.Des, 'Debtor', i.Debtor::text, 'Creditor', i.Creditor::text)
           ORDER BY i.DocumentNo, i.Row, i.IDNo)
      INTO v_lines
      FROM Tbl_Acc_DetailDocument_Interface i
     WHERE i.Company = p_company;
    RETURN dbo.Fun_Acc_StageVouchers(p_company, p_fiscalyear, v_lines, true, p_species, p_ledger);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_ImportAuxiliaryTable(integer, integer, varchar, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_ImportAuxiliaryTable(integer, integer, varchar, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_ImportAuxiliaryTable IS
    'Stages the interface table''s vouchers, checked whole first. Called by the auxiliary-system window.';
