-- Issues the group ledger's closing voucher ("End": species 102, SystemDocument 2) or opening voucher
-- ("Start": 103, 3) of p_company's year p_fiscalyear for a branch (0: none), dated p_date, in one
-- transaction, through the group's voucher save. The balances are the group's in the head company's chart
-- (dbo.Fun_Arm_YearBalances: members' lines through their standard links). The closing voucher reverses the
-- year's balances of the balance-sheet and memorandum accounts; it is refused while a voucher of the group
-- and branch is not definitive, a profit-and-loss combination has a balance, a member's line has no link
-- (dbo.SP_Arm_CheckMoeinAndRelations) or the year has its closing voucher. The opening voucher carries the
-- same balances of the previous year p_prevfiscalyear (its closing voucher left out); it is refused in a
-- year with a closing voucher of the branch. An earlier opening voucher of the branch is deleted and the new
-- one issued together, only with p_replace and only while the old one is neither checked nor definitive nor
-- held by another live session. Vouchers of one kind share one date across branches. Rights 491 and 492
-- and the save's 455. Result: Tag 1 and the message of the issued voucher; Tag 0 and the refusal, with
-- nothing written.
DROP FUNCTION IF EXISTS dbo.SP_Arm_StartAndEndDocument(integer, integer, varchar, varchar, integer, varchar,
                                                      varchar, integer, boolean);
CREATE FUNCTION dbo.SP_Arm_StartAndEndDocument(
    p_company integer, p_userid integer, p_prevfiscalyear varchar, p_fiscalyear varchar, p_rnarm integer,
    p_type varchar, p_date varchar, p_lengroup integer, p_replace boolean DEFAULT false)
RETURNS TABLE (Tag integer, Result text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_arm integer := coalesce(p_rnarm, 0);
    v_closing boolean := p_type = 'End';
    v_system integer := dbo.Fun_Acc_YearEndSystem(p_company, p_userid, p_type);
    v_scope integer[] := dbo.Fun_Arm_NumberScope(p_company);
    v_end varchar;
    v_prev_end varchar;
    v_old Tbl_Arm_HeadDocumentAccounting;
    v_lines jsonb;
    v_debit numeric;
    v_credit numeric;
    v_saved record;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, CASE WHEN v_closing THEN 491 ELSE 492 END);
    BEGIN
        IF NOT dbo.Fun_Arm_RenumberingLock(p_company, false) THEN
            RAISE EXCEPTION 'کاربر دیگری در حال شماره گذاری می باشد' USING ERRCODE = 'check_violation';
        END IF;
        -- One issue of the group's year-end vouchers at a time: the checks below hold until the commit.
        PERFORM pg_advisory_xact_lock(dbo.Fun_Arm_TreeRoot(p_company), hashtext('tbl_arm_startandend'));
        SELECT e.EndDate, e.PrevEndDate INTO v_end, v_prev_end
          FROM dbo.Fun_Acc_YearEndPeriod(p_company, p_fiscalyear, p_prevfiscalyear, p_date, v_closing) e;

        IF v_closing THEN
            IF EXISTS (SELECT 1 FROM Tbl_Arm_HeadDocumentAccounting h
                        WHERE h.Company = ANY (dbo.Fun_Arm_GroupCompanies(p_company)) AND h.FiscalYear = p_fiscalyear
                          AND h.DocumentStateNo <> 4 AND h.CodeDocumentSpecies <> 200
                          AND coalesce(h.RNArm, 0) = v_arm) THEN
                RAISE EXCEPTION 'در سال مالي جاري همه اسناد قطعي نشده است .' USING ERRCODE = 'check_violation';
            END IF;
            IF EXISTS (SELECT 1 FROM dbo.Fun_Arm_YearBalances(p_company, p_fiscalyear, v_arm, p_fiscalyear, v_end,
                                                              NULL, ARRAY[1], 1, false)) THEN
                RAISE EXCEPTION 'معین های سود وزیانی بسته نشده است.' USING ERRCODE = 'check_violation';
            END IF;
            IF EXISTS (SELECT 1 FROM dbo.SP_Arm_CheckMoeinAndRelations(p_company, p_userid, p_fiscalyear, v_arm)) THEN
                RAISE EXCEPTION 'سند اختتامیه بدلیل خطا صادر نشد!' USING ERRCODE = 'check_violation';
            END IF;
        END IF;
        PERFORM dbo.Fun_Acc_YearEndPlace(
            v_closing,
            EXISTS (SELECT 1 FROM Tbl_Arm_HeadDocumentAccounting h
                    WHERE h.Company = ANY (v_scope) AND h.FiscalYear = p_fiscalyear AND h.SystemDocument = 2
                      AND h.CodeDocumentSpecies <> 200 AND coalesce(h.RNArm, 0) = v_arm),
            (SELECT h.DocumentDate FROM Tbl_Arm_HeadDocumentAccounting h
             WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.SystemDocument = v_system
               AND h.DocumentDate <> p_date AND NOT (v_system = 3 AND p_replace AND coalesce(h.RNArm, 0) = v_arm)
             ORDER BY h.DocumentDate LIMIT 1));

        -- An earlier opening voucher of the branch goes in this transaction, never once checked or held.
        FOR v_old IN SELECT h.* FROM Tbl_Arm_HeadDocumentAccounting h
                      WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.SystemDocument = 3
                        AND coalesce(h.RNArm, 0) = v_arm AND NOT v_closing
                      FOR UPDATE LOOP
            IF NOT p_replace THEN
                RAISE EXCEPTION 'سند افتتاحيه وجود دارد' USING ERRCODE = 'check_violation';
            END IF;
            IF v_old.DocumentStateNo >= 3 THEN
                RAISE EXCEPTION 'سند افتتاحیه بررسی یا قطعی شده است و قابل جایگزینی نیست' USING ERRCODE = 'check_violation';
            END IF;
            IF dbo.Fun_Arm_BusyHeld(v_old.Company, v_old.RecNo, v_old.BusyPid) THEN
                RAISE EXCEPTION '%', dbo.Fun_Arm_BusyHolder(v_old.BusyPid) USING ERRCODE = 'check_violation';
            END IF;
            PERFORM dbo.SP_Arm_DropDocument(p_company, v_old.RecNo);
        END LOOP;

        -- Closing: this year's balances reversed. Opening: the previous year's as they stand.
        SELECT jsonb_agg(to_jsonb(b) ORDER BY b.Ordinal), coalesce(sum(b.Debtor), 0), coalesce(sum(b.Creditor), 0)
          INTO v_lines, v_debit, v_credit
          FROM dbo.Fun_Arm_YearBalances(
                   p_company, CASE WHEN v_closing THEN p_fiscalyear ELSE p_prevfiscalyear END, v_arm,
                   CASE WHEN v_closing THEN p_fiscalyear ELSE p_prevfiscalyear END,
                   CASE WHEN v_closing THEN v_end ELSE v_prev_end END, NULL, ARRAY[0, 2],
                   CASE WHEN v_closing THEN -1 ELSE 1 END, false) b;
        PERFORM dbo.Fun_Acc_YearEndBalanced(v_debit, v_credit);
        SELECT s.RecNo, s.AdvertNo INTO v_saved
          FROM dbo.SP_Arm_SaveGivenLines(
                   p_company, p_fiscalyear, p_date, CASE WHEN v_closing THEN 102 ELSE 103 END,
                   CASE WHEN v_closing THEN 'سند اختتاميه' ELSE 'سند افتتاحيه' END,
                   CASE WHEN v_closing THEN 'بابت بستن حسابهای ترازنامه ای' ELSE 'بابت افتتاح حسابهای ترازنامه ای' END,
                   v_arm, v_system, v_lines) s;
    EXCEPTION WHEN check_violation THEN
        RETURN QUERY SELECT 0, SQLERRM;
        RETURN;
    END;
    RETURN QUERY SELECT 1, CASE WHEN v_closing THEN 'سند اختتاميه' ELSE 'سند افتتاحيه' END
                           || ' با عطف شماره ' || v_saved.AdvertNo || ' صادر شد.';
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_StartAndEndDocument(integer, integer, varchar, varchar, integer, varchar,
                                                      varchar, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_StartAndEndDocument(integer, integer, varchar, varchar, integer, varchar,
                                                         varchar, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_StartAndEndDocument IS
    'Issues the group ledger''s closing (End) or opening (Start) voucher in one transaction, or refuses with Tag 0; the contract is in the file''s head.';
