-- Issues the voucher that closes the profit-and-loss balances of the chosen Moein accounts into the
-- setting row's account (p_indextype 1, species 101, lines dated p_startdate..p_enddate), or that moves the
-- whole year's balances of the chosen accounts onto it line by line (2, species 100). Balances are taken per
-- Moein, detail account (all ten kinds), cost centre, project and currency (and the detail groups when the
-- company keeps them apart), from every voucher of the year but notes and species 200, on the branch's
-- lines. One transaction: the voucher (temporary, dated p_enddate), its lines and a log row, or nothing.
-- Refused with the message of the first failing check: the closing voucher of the year, a later final
-- voucher, a running renumbering, no numbering range, notes on the accounts closed, a counter account that
-- its Moein's tokens refuse. With no balance to move, nothing is written and both results are 0.
DROP FUNCTION IF EXISTS dbo.SP_Acc_CloseAccount(integer, integer, varchar, varchar, varchar, integer, integer[],
                                               integer, integer, integer);
CREATE FUNCTION dbo.SP_Acc_CloseAccount(
    p_company integer, p_userid integer, p_startfiscalyear varchar, p_startdate varchar, p_enddate varchar,
    p_recno_closeaccount integer, p_listmoein integer[], p_rnarm integer, p_lenghtgroup integer,
    p_indextype integer)
RETURNS TABLE (advertNo integer, RecNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_arm integer := nullif(p_rnarm, 0);
    v_closing boolean := p_indextype = 1;
    v_apart boolean;
    v_set record;
    v_des text;
    v_end varchar;
    v_message text;
    v_debit numeric;
    v_credit numeric;
    v_line record;
    v_lines integer;
    v_recno integer;
    v_advert integer;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(CASE WHEN v_closing THEN 487 ELSE 503 END) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT dbo.Fun_Acc_ShareRenumberingLock(p_company) THEN
        RAISE EXCEPTION 'کاربر دیگری در حال شماره گذاری می باشد' USING ERRCODE = 'lock_not_available';
    END IF;
    SELECT y.EndFiscalYear INTO v_end FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_company AND y.StartFiscalYear = p_startfiscalyear;
    IF v_end IS NULL OR NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_enddate), false)
       OR NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_startdate), false)
       OR p_startdate < p_startfiscalyear OR p_enddate > v_end OR p_startdate > p_enddate THEN
        RAISE EXCEPTION 'تاريخ وارد شده در محدوده سال مالي نمي باشد' USING ERRCODE = 'check_violation';
    END IF;
    v_message := dbo.Fun_Acc_NewVoucherRefusal(p_company, p_startfiscalyear, p_enddate);
    IF v_message IS NOT NULL THEN
        RAISE EXCEPTION '%', v_message USING ERRCODE = 'check_violation';
    END IF;

    SELECT * INTO v_set FROM Tbl_Acc_CloseAccount c
     WHERE c.Company = p_company AND c.RecNo = p_recno_closeaccount AND c.RefAccounting IS NULL;
    IF NOT FOUND OR v_set.RNMoein IS NULL THEN
        RAISE EXCEPTION 'کد معين واسطه وارد نشده است' USING ERRCODE = 'check_violation';
    END IF;
    v_des := coalesce(nullif(btrim(v_set.Des), ''), 'بابت بستن حساب های سود و زیانی');
    SELECT coalesce(s.ParticipateGroupFormalInOperations, 0) = 1 INTO v_apart
      FROM Main.Tbl_SystemManager s WHERE s.Company = p_company;
    v_apart := coalesce(v_apart, false);

    IF v_closing AND EXISTS (
           SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
             JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
            WHERE h.Company = p_company AND h.FiscalYear = p_startfiscalyear AND h.DocumentStateNo = 1
              AND h.CodeDocumentSpecies IS DISTINCT FROM 200 AND h.DocumentDate BETWEEN p_startdate AND p_enddate
              AND coalesce(d.DRNArm, h.RNArm, 0) = coalesce(v_arm, 0) AND d.RNMoein = ANY (p_listmoein)) THEN
        RAISE EXCEPTION 'در محدوده انتخاب شده اسنادی با وضعیت یادداشت وجود دارد!' USING ERRCODE = 'check_violation';
    END IF;

    -- Each combination's balance reversed, on one side; currency only on Moeins that carry it. A closing
    -- takes the profit-and-loss accounts in the dates, a conversion the whole year of any account.
    DROP TABLE IF EXISTS pg_temp.Tmp_Acc_CloseRows;
    CREATE TEMP TABLE Tmp_Acc_CloseRows ON COMMIT DROP AS
    SELECT * FROM dbo.Fun_Acc_YearBalances(p_company, p_startfiscalyear, v_arm,
                                           CASE WHEN v_closing THEN p_startdate ELSE p_startfiscalyear END,
                                           CASE WHEN v_closing THEN p_enddate ELSE v_end END, p_listmoein,
                                           CASE WHEN v_closing THEN ARRAY[1] ELSE ARRAY[0, 1, 2] END, v_apart, -1);

    SELECT coalesce(sum(r.Debtor), 0), coalesce(sum(r.Creditor), 0), count(*) INTO v_debit, v_credit, v_lines
      FROM pg_temp.Tmp_Acc_CloseRows r;
    IF v_lines = 0 THEN
        RETURN QUERY SELECT 0, 0;
        RETURN;
    END IF;

    -- The counter lines on the setting row's account: one for the net of a closing, a mirror of each
    -- line for a conversion. They never name a currency.
    INSERT INTO pg_temp.Tmp_Acc_CloseRows
        (Ordinal, RNMoein, RNOther, RNPersona, RNCompany, RNCredibility, RNAccountBank, RNCellar, RNAsset, RNCash,
         RNSaleGroupObject, RNSaleGroupCustomer, RNCostcenter, RNProject, RNValuta, RNGroupFormal,
         RNGroupCostFormal, RNGroupProjectFormal, Creditor, Debtor, VCreditor, VDebtor)
    SELECT v_lines + row_number() OVER (ORDER BY x.Ordinal), v_set.RNMoein, v_set.RNOther, v_set.RNPersona,
           v_set.RNCompany, v_set.RNCredibility, v_set.RNAccountBank, v_set.RNCellar, v_set.RNAsset, v_set.RNCash,
           v_set.RNSaleGroupObject, v_set.RNSaleGroupCustomer, v_set.RNCostcenter, v_set.RNProject, NULL,
           v_set.RNGroupFormal, v_set.RNGroupCostFormal, v_set.RNGroupProjectFormal, x.Debtor, x.Creditor, 0, 0
      FROM (SELECT r.Ordinal, r.Debtor, r.Creditor FROM pg_temp.Tmp_Acc_CloseRows r WHERE NOT v_closing
            UNION ALL
            SELECT 1, greatest(v_debit - v_credit, 0), greatest(v_credit - v_debit, 0)
             WHERE v_closing AND v_debit <> v_credit) x;

    FOR v_line IN
        SELECT r.*, m.Formal FROM pg_temp.Tmp_Acc_CloseRows r
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = r.RNMoein
         WHERE r.Ordinal > v_lines ORDER BY r.Ordinal LIMIT 1
    LOOP
        v_message := dbo.Fun_Acc_CheckVoucherLine(
            v_line.Formal, v_line.Formal IS NOT NULL, CASE WHEN v_closing THEN 101 ELSE 100 END, v_des,
            v_line.RNOther, v_line.RNPersona, v_line.RNCompany, v_line.RNCredibility, v_line.RNAccountBank,
            v_line.RNCellar, v_line.RNAsset, v_line.RNCash, v_line.RNSaleGroupObject,
            v_line.RNSaleGroupCustomer,
            v_line.RNCostcenter, v_line.RNProject, NULL, v_line.Debtor, v_line.Creditor, 0, 0, 0);
        IF v_message IS NOT NULL THEN
            RAISE EXCEPTION '%', 'حساب واسطه:' || v_message USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;

    SELECT w.RecNo, w.AdvertNo INTO v_recno, v_advert
      FROM dbo.SP_Acc_WriteYearEndVoucher(
               p_company, p_userid, p_startfiscalyear, p_enddate, v_arm, CASE WHEN v_closing THEN 101 ELSE 100 END,
               1, CASE WHEN v_closing THEN 'بستن حسابهای سود و زیانی' ELSE 'تبدیل حساب های معین' END, v_des) w;

    -- The log row keeps the intermediary account it closed into, for the list of issued vouchers.
    INSERT INTO Tbl_Acc_CloseAccount (RecNo, Company, FiscalYear, IndexType, RefAccounting, Des, RNMoein, RNOther,
                                      RNPersona, RNCompany, RNCredibility, RNAccountBank, RNCellar, RNAsset, RNCash,
                                      RNSaleGroupObject, RNSaleGroupCustomer, RNCostcenter, RNProject, RNGroupFormal,
                                      RNGroupCostFormal, RNGroupProjectFormal)
    VALUES (Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Acc_CloseAccount'), p_company, p_startfiscalyear,
            p_indextype, v_recno, v_des, v_set.RNMoein, v_set.RNOther, v_set.RNPersona, v_set.RNCompany,
            v_set.RNCredibility, v_set.RNAccountBank, v_set.RNCellar, v_set.RNAsset, v_set.RNCash,
            v_set.RNSaleGroupObject, v_set.RNSaleGroupCustomer, v_set.RNCostcenter, v_set.RNProject,
            v_set.RNGroupFormal, v_set.RNGroupCostFormal, v_set.RNGroupProjectFormal);

    RETURN QUERY SELECT v_advert, v_recno;
END $$;

REVOKE ALL ON FUNCTION dbo.SP_Acc_CloseAccount(integer, integer, varchar, varchar, varchar, integer, integer[],
                                               integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_CloseAccount(integer, integer, varchar, varchar, varchar, integer, integer[],
                                                  integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_CloseAccount IS
    'Issues the profit-and-loss closing voucher (type 1) or the Moein conversion voucher (type 2) of a year in one transaction; the contract is in the file''s head.';
