-- Issues the closing voucher of a step of the group ledger's closing of profit-and-loss accounts: the
-- balances of the chosen Moeins (p_listmoein, the head company's) of the group in the head company's chart
-- (dbo.Fun_Arm_YearBalances, members' lines through their standard links), dated p_startdate..p_enddate, on
-- the branch's lines, each reversed, and their net on the step's intermediate account; a temporary voucher of
-- species 101 of p_company dated p_enddate, through the group's voucher save, its number recorded in the
-- step (RefAccounting). One transaction: voucher, lines and step, or nothing. Right 503 and the save's 455.
-- Refused with the message of the first failing check: a step that is not the user's open draft or has no
-- intermediate Moein, dates outside the year, a note on the accounts closed, an intermediate account its
-- Moein's levels refuse. With no balance nothing is written and the result is 0.
DROP FUNCTION IF EXISTS dbo.SP_Arm_CloseAccount(integer, integer, varchar, varchar, varchar, integer, integer[],
                                                integer, integer, integer);
CREATE FUNCTION dbo.SP_Arm_CloseAccount(
    p_company integer, p_userid integer, p_fiscalyear varchar, p_startdate varchar, p_enddate varchar,
    p_step integer, p_listmoein integer[], p_rnarm integer, p_lengroup integer, p_indextype integer)
RETURNS TABLE (advertNo integer, RecNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_arm integer := coalesce(p_rnarm, 0);
    v_step Tbl_Arm_CloseAccount;
    v_formal varchar;
    v_end varchar;
    v_lines jsonb;
    v_count integer;
    v_debit numeric;
    v_credit numeric;
    v_message text;
    v_saved record;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 503);
    IF NOT Main.Fun_IsInstallationRole() AND p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT y.EndFiscalYear INTO v_end FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_company AND y.StartFiscalYear = p_fiscalyear;
    IF v_end IS NULL OR NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_startdate), false)
       OR NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_enddate), false)
       OR p_startdate < p_fiscalyear OR p_enddate > v_end OR p_startdate > p_enddate THEN
        RAISE EXCEPTION 'تاريخ وارد شده در محدوده سال مالي نمي باشد' USING ERRCODE = 'check_violation';
    END IF;
    SELECT c.* INTO v_step FROM Tbl_Arm_CloseAccount c
     WHERE c.Company = p_company AND c.RecNo = p_step AND c.FiscalYear = p_fiscalyear AND c.IndexType = 1
       AND c.RefAccounting IS NULL AND c.UserID IS NOT DISTINCT FROM p_userid
       FOR UPDATE;
    IF NOT FOUND OR v_step.RNMoein IS NULL THEN
        RAISE EXCEPTION 'کد معين واسطه وارد نشده است' USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM dbo.Fun_Arm_StandardLines(p_company, p_fiscalyear, false) l
                WHERE l.DocumentStateNo = 1 AND l.Branch = v_arm AND l.RNMoein = ANY (p_listmoein)
                  AND l.DocumentDate COLLATE "C" BETWEEN p_startdate AND p_enddate) THEN
        RAISE EXCEPTION 'در محدوده انتخاب شده اسنادی با وضعیت یادداشت وجود دارد!' USING ERRCODE = 'check_violation';
    END IF;

    SELECT jsonb_agg(to_jsonb(b) ORDER BY b.Ordinal), count(*), coalesce(sum(b.Debtor), 0), coalesce(sum(b.Creditor), 0)
      INTO v_lines, v_count, v_debit, v_credit
      FROM dbo.Fun_Arm_YearBalances(p_company, p_fiscalyear, v_arm, p_startdate, p_enddate, p_listmoein, ARRAY[1],
                                    -1, false) b;
    IF v_count = 0 THEN
        RETURN QUERY SELECT 0, 0;
        RETURN;
    END IF;
    -- The net on the step's account, which must fit its Moein's levels.
    SELECT m.Formal INTO v_formal FROM Tbl_Acc_DefineMoein m WHERE m.Company = p_company AND m.RecNo = v_step.RNMoein;
    v_message := dbo.Fun_Acc_CheckVoucherLine(
        v_formal, v_formal IS NOT NULL, 101, 'بستن حسابهای سود و زیانی',
        v_step.RNOther, v_step.RNPersona, v_step.RNCompany, v_step.RNCredibility, v_step.RNAccountBank,
        v_step.RNCellar, v_step.RNAsset, v_step.RNCash, v_step.RNSaleGroupObject, v_step.RNSaleGroupCustomer,
        v_step.RNCostCenter, v_step.RNProject, NULL, greatest(v_credit - v_debit, 0), greatest(v_debit - v_credit, 0),
        0, 0, 0);
    IF v_message IS NOT NULL THEN
        RAISE EXCEPTION '%', 'حساب واسطه:' || v_message USING ERRCODE = 'check_violation';
    END IF;
    IF v_debit <> v_credit THEN
        v_lines := v_lines || jsonb_build_array(jsonb_build_object(
            'ordinal', v_count + 1, 'rnmoein', v_step.RNMoein, 'rnother', v_step.RNOther,
            'rnpersona', v_step.RNPersona, 'rncompany', v_step.RNCompany, 'rncredibility', v_step.RNCredibility,
            'rnaccountbank', v_step.RNAccountBank, 'rncellar', v_step.RNCellar, 'rnasset', v_step.RNAsset,
            'rncash', v_step.RNCash, 'rnsalegroupobject', v_step.RNSaleGroupObject,
            'rnsalegroupcustomer', v_step.RNSaleGroupCustomer, 'rncostcenter', v_step.RNCostCenter,
            'rnproject', v_step.RNProject, 'rngroupformal', v_step.RNGroupFormal,
            'rngroupcostformal', v_step.RNGroupCostFormal, 'rngroupprojectformal', v_step.RNGroupProjectFormal,
            'debtor', greatest(v_credit - v_debit, 0), 'creditor', greatest(v_debit - v_credit, 0)));
    END IF;
    SELECT s.RecNo, s.AdvertNo INTO v_saved
      FROM dbo.SP_Arm_SaveGivenLines(p_company, p_fiscalyear, p_enddate, 101, 'بستن حسابهای سود و زیانی',
                                     coalesce(nullif(btrim(v_step.Des), ''), 'بابت بستن حساب های سود و زیانی'),
                                     v_arm, 1, v_lines) s;
    UPDATE Tbl_Arm_CloseAccount c SET RefAccounting = v_saved.RecNo WHERE c.Company = p_company AND c.RecNo = p_step;
    RETURN QUERY SELECT v_saved.AdvertNo, v_saved.RecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_CloseAccount(integer, integer, varchar, varchar, varchar, integer, integer[],
                                               integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_CloseAccount(integer, integer, varchar, varchar, varchar, integer, integer[],
                                                  integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_CloseAccount IS
    'Issues the group ledger''s profit-and-loss closing voucher of a step in one transaction; the contract is in the file''s head.';
