-- Issues the closing voucher ("End": species 102, SystemDocument 2) or the opening voucher ("Start": 103, 3)
-- of a company's year p_fiscalyear for a branch (0: none), dated p_date, in one transaction.
-- The closing voucher reverses the year's balances of the balance-sheet and memorandum accounts per Moein,
-- detail account, cost centre, project and currency; it is refused while a voucher of the branch is not
-- final, a profit-and-loss combination has a balance, a Moein's lines break its detail levels
-- (Acc.SP_CheckMoeinAndRelations) or the year has its closing voucher. The opening voucher carries the
-- same balances of the previous year p_prevfiscalyear (its closing voucher left out); it is refused in a
-- closed year. An earlier opening voucher of the branch is replaced only with p_replace and only while it
-- is neither checked nor final. Vouchers of one kind share one date across branches.
-- Result: Tag 1 and the message of the issued voucher; Tag 0 and the refusal, with nothing written.
DROP FUNCTION IF EXISTS dbo.SP_Acc_StartAndEndDocument(integer, integer, varchar, varchar, integer, varchar,
                                                      varchar, integer, boolean);
CREATE FUNCTION dbo.SP_Acc_StartAndEndDocument(
    p_company integer, p_userid integer, p_prevfiscalyear varchar, p_fiscalyear varchar, p_rnarm integer,
    p_type varchar, p_date varchar, p_lengroup integer, p_replace boolean DEFAULT false)
RETURNS TABLE (Tag integer, Result text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_arm integer := coalesce(p_rnarm, 0);
    v_closing boolean := p_type = 'End';
    v_system integer := dbo.Fun_Acc_YearEndSystem(p_company, p_userid, p_type);
    v_apart boolean;
    v_end varchar;
    v_prev_end varchar;
    v_message text;
    v_old record;
    v_debit numeric;
    v_credit numeric;
    v_recno integer;
    v_advert integer;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(CASE WHEN v_closing THEN 491 ELSE 492 END) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    BEGIN
        IF NOT dbo.Fun_Acc_ShareRenumberingLock(p_company) THEN
            RAISE EXCEPTION 'کاربر دیگری در حال شماره گذاری می باشد' USING ERRCODE = 'check_violation';
        END IF;
        SELECT e.EndDate, e.PrevEndDate INTO v_end, v_prev_end
          FROM dbo.Fun_Acc_YearEndPeriod(p_company, p_fiscalyear, p_prevfiscalyear, p_date, v_closing) e;
        SELECT coalesce(s.ParticipateGroupFormalInOperations, 0) = 1 INTO v_apart
          FROM Main.Tbl_SystemManager s WHERE s.Company = p_company;
        v_apart := coalesce(v_apart, false);

        IF v_closing THEN
            IF EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
                        WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.DocumentStateNo <> 4
                          AND h.CodeDocumentSpecies IS DISTINCT FROM 200 AND coalesce(h.RNArm, 0) = v_arm) THEN
                RAISE EXCEPTION 'در سال مالي جاري همه اسناد قطعي نشده است .' USING ERRCODE = 'check_violation';
            END IF;
            IF EXISTS (SELECT 1 FROM dbo.Fun_Acc_YearBalances(p_company, p_fiscalyear, v_arm, p_fiscalyear, v_end,
                                                              NULL, ARRAY[1], false, 1)) THEN
                RAISE EXCEPTION 'معین های سود وزیانی بسته نشده است.' USING ERRCODE = 'check_violation';
            END IF;
            IF EXISTS (SELECT 1 FROM Acc.SP_CheckMoeinAndRelations(p_company, p_userid, p_fiscalyear, v_arm)) THEN
                RAISE EXCEPTION 'سند اختتامیه بدلیل خطا صادر نشد!' USING ERRCODE = 'check_violation';
            END IF;
        END IF;
        PERFORM dbo.Fun_Acc_YearEndPlace(
            v_closing,
            EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
                    WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.SystemDocument = 2
                      AND h.CodeDocumentSpecies IS DISTINCT FROM 200 AND coalesce(h.RNArm, 0) = v_arm),
            (SELECT h.DocumentDate FROM Tbl_Acc_HeadDocumentAccounting h
             WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.SystemDocument = v_system
               AND h.DocumentDate <> p_date AND NOT (v_system = 3 AND p_replace AND coalesce(h.RNArm, 0) = v_arm)
             ORDER BY h.DocumentDate LIMIT 1));

        -- An earlier opening voucher of the branch: replaced in this transaction when asked, never once checked.
        FOR v_old IN SELECT h.RecNo, h.DocumentStateNo FROM Tbl_Acc_HeadDocumentAccounting h
                      WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.SystemDocument = 3
                        AND coalesce(h.RNArm, 0) = v_arm AND NOT v_closing
                      FOR UPDATE LOOP
            IF NOT p_replace THEN
                RAISE EXCEPTION 'سند افتتاحيه وجود دارد' USING ERRCODE = 'check_violation';
            END IF;
            IF v_old.DocumentStateNo >= 3 THEN
                RAISE EXCEPTION 'سند افتتاحیه بررسی یا قطعی شده است و قابل جایگزینی نیست' USING ERRCODE = 'check_violation';
            END IF;
            DELETE FROM Tbl_Acc_Decomposition x USING Tbl_Acc_DetailDocumentAccounting d
             WHERE x.Company = p_company AND x.DRecNo = d.DRecNo AND d.Company = p_company AND d.RefRecNo = v_old.RecNo;
            DELETE FROM Tbl_Acc_CashCircuit x USING Tbl_Acc_DetailDocumentAccounting d
             WHERE x.Company = p_company AND x.DRecNo = d.DRecNo AND d.Company = p_company AND d.RefRecNo = v_old.RecNo;
            DELETE FROM Tbl_Acc_DetailDocumentAccounting d WHERE d.Company = p_company AND d.RefRecNo = v_old.RecNo;
            DELETE FROM Tbl_Acc_HeadDocumentAccounting h WHERE h.Company = p_company AND h.RecNo = v_old.RecNo;
        END LOOP;

        -- A closing voucher of another branch does not stop this one's: the header trigger holds the
        -- closing to its branch and the final date.
        v_message := CASE WHEN NOT v_closing THEN dbo.Fun_Acc_NewVoucherRefusal(p_company, p_fiscalyear, p_date) END;
        IF v_message IS NOT NULL THEN
            RAISE EXCEPTION '%', v_message USING ERRCODE = 'check_violation';
        END IF;

        -- Closing: this year's balances reversed. Opening: the previous year's balances as they stand.
        DROP TABLE IF EXISTS pg_temp.Tmp_Acc_CloseRows;
        CREATE TEMP TABLE Tmp_Acc_CloseRows ON COMMIT DROP AS
        SELECT * FROM dbo.Fun_Acc_YearBalances(
            p_company, CASE WHEN v_closing THEN p_fiscalyear ELSE p_prevfiscalyear END, v_arm,
            CASE WHEN v_closing THEN p_fiscalyear ELSE p_prevfiscalyear END,
            CASE WHEN v_closing THEN v_end ELSE v_prev_end END, NULL, ARRAY[0, 2], v_apart,
            CASE WHEN v_closing THEN -1 ELSE 1 END);
        SELECT coalesce(sum(r.Debtor), 0), coalesce(sum(r.Creditor), 0) INTO v_debit, v_credit
          FROM pg_temp.Tmp_Acc_CloseRows r;
        PERFORM dbo.Fun_Acc_YearEndBalanced(v_debit, v_credit);

        -- A closing voucher may come after the next year's opening voucher: its lines pass the rule that
        -- freezes a closing voucher under that opening voucher (Main.SP_SwitchRule).
        PERFORM Main.SP_SwitchRule('yearend', true);
        SELECT w.RecNo, w.AdvertNo INTO v_recno, v_advert
          FROM dbo.SP_Acc_WriteYearEndVoucher(
                   p_company, p_userid, p_fiscalyear, p_date, v_arm, CASE WHEN v_closing THEN 102 ELSE 103 END,
                   v_system, CASE WHEN v_closing THEN 'سند اختتاميه' ELSE 'سند افتتاحيه' END,
                   CASE WHEN v_closing THEN 'بابت بستن حسابهای ترازنامه ای' ELSE 'بابت افتتاح حسابهای ترازنامه ای' END) w;
        PERFORM Main.SP_SwitchRule('yearend', false);
    EXCEPTION WHEN check_violation THEN
        RETURN QUERY SELECT 0, SQLERRM;
        RETURN;
    END;
    RETURN QUERY SELECT 1, CASE WHEN v_closing THEN 'سند اختتاميه' ELSE 'سند افتتاحيه' END
                           || ' با عطف شماره ' || v_advert || ' صادر شد.';
END $$;

REVOKE ALL ON FUNCTION dbo.SP_Acc_StartAndEndDocument(integer, integer, varchar, varchar, integer, varchar,
                                                      varchar, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_StartAndEndDocument(integer, integer, varchar, varchar, integer, varchar,
                                                         varchar, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_StartAndEndDocument IS
    'Issues the year''s closing (End) or opening (Start) voucher in one transaction, or refuses with Tag 0; the contract is in the file''s head.';
