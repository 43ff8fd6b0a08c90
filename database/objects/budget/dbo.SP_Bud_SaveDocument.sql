-- Saves the budget voucher the session's user is entering: the header with p_state (1 note, 2 temporary)
-- and the user's scratch lines (Tbl_Bud_TempExportation), in the caller's transaction, every line of budget
-- kind p_budgetkind (0 approved, 1 amendment). A new voucher (p_recno 0) takes its key and, under the
-- numbering lock, its numbers (dbo.Fun_Bud_NextNumbers); a re-dated one a new daily number, keeping its
-- numbers. Refuses an invalid date, kind, period or branch, a year with its closing voucher, a voucher the
-- user may not change (dbo.Fun_Bud_ChangeableDocument), and, for a temporary voucher, one that does not
-- balance in whole rials, has no amount, or a line without what its Moein asks for (its currency and
-- currency amount but in a kind 116 voucher). Returns the numbers.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_SaveDocument(p_company integer, p_recno integer, p_state integer,
                                                   p_fiscalyear varchar, p_documentdate varchar, p_species integer,
                                                   p_des text, p_attach integer, p_rnarm integer,
                                                   p_rnperiod integer, p_budgetkind integer)
RETURNS TABLE (RecNo integer, DocumentNo integer, AdvertNo integer, DaysNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_user integer;
    v_recno integer := coalesce(p_recno, 0);
    v_head Tbl_Bud_HeadDocumentAccounting;
    v_numbers record;
    v_days integer;
    v_new integer;
    v_key integer;
    v_debit numeric;
    v_credit numeric;
    v_vdebit numeric;
    v_arm integer := coalesce(p_rnarm, 0);
    v_branches boolean;
    v_fault text;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, CASE WHEN v_recno = 0 THEN 7099 ELSE 7114 END);
    v_user := coalesce(Main.Fun_SessionUserID(p_company), 0);
    IF p_state NOT IN (1, 2) THEN
        RAISE EXCEPTION 'وضعیت سند نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    IF p_budgetkind NOT IN (0, 1) THEN
        RAISE EXCEPTION 'نوع اطلاعات نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT coalesce(dbo.Fun_Main_ValidSolarDate(p_documentdate), false) THEN
        RAISE EXCEPTION 'تاریخ سند نا معتبر می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Bud_DefineDocumentSpecies s WHERE s.Company = p_company AND s.RecNo = p_species)
    THEN
        RAISE EXCEPTION 'نوع سند نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_StandardPeriod p
                    WHERE p.Company = p_company AND p.RecNo = p_rnperiod AND p.FiscalYear = p_fiscalyear) THEN
        RAISE EXCEPTION 'دوره اسناندارد وارد نشده' USING ERRCODE = 'check_violation';
    END IF;
    v_branches := EXISTS (SELECT 1 FROM Tbl_Main_DefineArm a WHERE a.Company = p_company);
    IF NOT v_branches THEN
        v_arm := 0;
    ELSIF v_arm <= 0 OR NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineArm a WHERE a.Company = p_company AND a.RecNo = v_arm)
    THEN
        RAISE EXCEPTION 'شعبه نباید خالی باشد' USING ERRCODE = 'check_violation';
    ELSIF v_user <> 0 AND NOT EXISTS (
              SELECT 1 FROM Tbl_Main_ArmUsers u
               WHERE u.Company = p_company AND u.UserID = v_user AND u.RNArm = v_arm AND u.AccessEdit = 1) THEN
        RAISE EXCEPTION '%', 'کاربر به شعبه "' || (SELECT a.NameArm FROM Tbl_Main_DefineArm a
                                                     WHERE a.Company = p_company AND a.RecNo = v_arm)
                             || '" دسترسی ویرایش  ندارد.' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Bud_HeadDocumentAccounting h
                WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.SystemDocument = 2
                  AND h.RNArm = v_arm AND h.RecNo <> v_recno) THEN
        RAISE EXCEPTION 'امکان صدور سند به علت وجود سند اختتاميه در سال مالي جاري وجود ندارد.'
            USING ERRCODE = 'check_violation';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Bud_TempExportation t
                WHERE t.Company = p_company AND t.UserID = v_user
                  AND (coalesce(t.Debtor, 0) < 0 OR coalesce(t.Creditor, 0) < 0
                       OR coalesce(t.Debtor, 0) > 0 AND coalesce(t.Creditor, 0) > 0)) THEN
        RAISE EXCEPTION 'هر ردیف سند فقط بدهکار یا فقط بستانکار است' USING ERRCODE = 'check_violation';
    END IF;
    IF p_state = 2 THEN
        -- What a temporary voucher's lines need, the first line in order named.
        SELECT x.Fault || ' (ردیف ' || x.Row || ')' INTO v_fault
          FROM (SELECT t.Row, t.AutoNumber,
                       CASE WHEN m.RecNo IS NULL THEN 'کد معین'
                            WHEN regexp_replace(m.Formal, '\{[458]\}', '', 'g') <> ''
                                 AND (f.RecNo IS NULL OR position('{' || f.StateFormal || '}' IN m.Formal) = 0)
                                THEN 'كد تفصيلي'
                            WHEN position('{4}' IN m.Formal) > 0 AND c.RecNo IS NULL THEN 'كد مركز مسئولیت'
                            WHEN position('{5}' IN m.Formal) > 0 AND p.RecNo IS NULL THEN 'کد فعالیت'
                            WHEN btrim(coalesce(t.Des, '')) = '' THEN 'شرح سند'
                            WHEN coalesce(t.Debtor, 0) = 0 AND coalesce(t.Creditor, 0) = 0
                                THEN 'مبلغ بدهکار یا بستانکار'
                            -- Kind 116 vouchers carry no currency figures.
                            WHEN p_species <> 116 AND position('{8}' IN m.Formal) > 0 AND v.RecNo IS NULL
                                THEN 'کد ارز'
                            WHEN p_species <> 116 AND position('{8}' IN m.Formal) > 0
                                 AND coalesce(t.VDebtor, 0) = 0 AND coalesce(t.VCreditor, 0) = 0
                                THEN 'مبلغ بدهکار و بستانکار ارزی' END AS Fault
                  FROM Tbl_Bud_TempExportation t
                  LEFT JOIN Tbl_Bud_DefineMoein m ON m.Company = t.Company AND m.RecNo = t.RNMoein AND m.Active = 1
                  LEFT JOIN View_Bud_ListFormal f
                         ON f.Company = t.Company AND f.Active = 1 AND f.StateFormal NOT IN (4, 5, 8)
                        AND f.RecNo = coalesce(t.RNOther, t.RNPersona, t.RNCompany, t.RNCredibility, t.RNAccountBank,
                                               t.RNAsset, t.RNCash, t.RNCellar, t.RNSaleGroupObject,
                                               t.RNSaleGroupCustomer)
                  LEFT JOIN Tbl_Bud_DefineCostCenter c
                         ON c.Company = t.Company AND c.RecNo = t.RNCostCenter AND c.Active = 1
                  LEFT JOIN Tbl_Bud_DefineProject p ON p.Company = t.Company AND p.RecNo = t.RNProject AND p.Active = 1
                  LEFT JOIN Tbl_Bud_DefineValuta v ON v.Company = t.Company AND v.RecNo = t.RNValuta AND v.Active = 1
                 WHERE t.Company = p_company AND t.UserID = v_user
                   -- The empty line the entry grid keeps at hand is no line of the voucher.
                   AND NOT (t.RNMoein IS NULL AND btrim(coalesce(t.CodeMoein, '')) = ''
                            AND btrim(coalesce(t.Des, '')) = '' AND coalesce(t.Debtor, 0) = 0
                            AND coalesce(t.Creditor, 0) = 0)) x
         WHERE x.Fault IS NOT NULL
         ORDER BY x.Row, x.AutoNumber
         LIMIT 1;
        IF v_fault IS NOT NULL THEN
            RAISE EXCEPTION 'لطفا % را وارد کنيد.', v_fault USING ERRCODE = 'check_violation';
        END IF;
        SELECT round(coalesce(sum(t.Debtor), 0)), round(coalesce(sum(t.Creditor), 0)) INTO v_debit, v_credit
          FROM Tbl_Bud_TempExportation t WHERE t.Company = p_company AND t.UserID = v_user;
        IF v_debit <> v_credit THEN
            RAISE EXCEPTION 'سند براي موقت شدن تراز نمي باشد.(ریالی)' USING ERRCODE = 'check_violation';
        END IF;
        IF v_debit = 0 THEN
            RAISE EXCEPTION 'مبلغ سند را وارد کنيد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    IF v_recno <> 0 THEN
        v_head := dbo.Fun_Bud_ChangeableDocument(p_company, v_recno, false);
        IF v_head.FiscalYear IS DISTINCT FROM p_fiscalyear THEN
            RAISE EXCEPTION 'سند مورد نظر یافت نشد' USING ERRCODE = 'no_data_found';
        END IF;
        IF EXISTS (SELECT 1 FROM Tbl_Bud_TempExportation t
                    WHERE t.Company = p_company AND t.UserID = v_user AND t.DRecNo <> 0
                      AND NOT EXISTS (SELECT 1 FROM Tbl_Bud_DetailDocumentAccounting d
                                       WHERE d.Company = p_company AND d.RefRecNo = v_recno AND d.DRecNo = t.DRecNo))
        THEN
            RAISE EXCEPTION 'ردیف های سند با سند ذخیره شده نمی خواند' USING ERRCODE = 'check_violation';
        END IF;
        v_days := v_head.DaysNo;
        IF v_head.DocumentDate IS DISTINCT FROM p_documentdate THEN
            PERFORM Main.SP_LockNumberSeries(p_company, 'Tbl_Bud_HeadDocumentAccounting.DocumentNo', p_fiscalyear);
            v_days := dbo.Fun_Bud_NextDaysNo(p_company, p_documentdate, v_recno);
        END IF;
        UPDATE Tbl_Bud_HeadDocumentAccounting h
           SET DocumentDate = p_documentdate, DaysNo = v_days, CodeDocumentSpecies = p_species,
               DocumentStateNo = p_state, DocumentDes = p_des, Attach = coalesce(p_attach, 0),
               IssuantID = v_user, RNArm = v_arm, RNPeriod = p_rnperiod
         WHERE h.Company = p_company AND h.RecNo = v_recno;
    ELSE
        IF EXISTS (SELECT 1 FROM Tbl_Bud_TempExportation t
                    WHERE t.Company = p_company AND t.UserID = v_user AND t.DRecNo <> 0) THEN
            RAISE EXCEPTION 'ردیف های سند با سند ذخیره شده نمی خواند' USING ERRCODE = 'check_violation';
        END IF;
        v_numbers := dbo.Fun_Bud_NextNumbers(p_company, p_fiscalyear, p_documentdate);
        v_recno := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Bud_HeadDocumentAccounting', 1);
        INSERT INTO Tbl_Bud_HeadDocumentAccounting (
            Company, RecNo, FiscalYear, DocumentNo, AdvertNo, DaysNo, DocumentDate, CodeDocumentSpecies,
            DocumentStateNo, DocumentDes, Attach, SystemDocument, BuildID, IssuantID, SeconderID, RNArm, RNPeriod)
        VALUES (p_company, v_recno, p_fiscalyear, v_numbers.DocumentNo, v_numbers.AdvertNo, v_numbers.DaysNo,
                p_documentdate, p_species, p_state, p_des, coalesce(p_attach, 0), 0, 2, v_user, 0, v_arm,
                p_rnperiod);
    END IF;

    DELETE FROM Tbl_Bud_Decomposition x
     USING Tbl_Bud_DetailDocumentAccounting d
     WHERE d.Company = p_company AND d.RefRecNo = v_recno AND x.Company = d.Company AND x.DRecNo = d.DRecNo
       AND NOT EXISTS (SELECT 1 FROM Tbl_Bud_TempExportation t
                        WHERE t.Company = p_company AND t.UserID = v_user AND t.DRecNo = d.DRecNo
                          AND t.RNMoein IS NOT NULL);
    DELETE FROM Tbl_Bud_CashCircuit x
     USING Tbl_Bud_DetailDocumentAccounting d
     WHERE d.Company = p_company AND d.RefRecNo = v_recno AND x.Company = d.Company AND x.DRecNo = d.DRecNo
       AND NOT EXISTS (SELECT 1 FROM Tbl_Bud_TempExportation t
                        WHERE t.Company = p_company AND t.UserID = v_user AND t.DRecNo = d.DRecNo
                          AND t.RNMoein IS NOT NULL);
    DELETE FROM Tbl_Bud_DetailDocumentAccounting d
     WHERE d.Company = p_company AND d.RefRecNo = v_recno
       AND NOT EXISTS (SELECT 1 FROM Tbl_Bud_TempExportation t
                        WHERE t.Company = p_company AND t.UserID = v_user AND t.DRecNo = d.DRecNo
                          AND t.RNMoein IS NOT NULL);
    UPDATE Tbl_Bud_DetailDocumentAccounting d
       SET Row = t.Row, RNMoein = t.RNMoein, RNOther = t.RNOther, RNPersona = t.RNPersona, RNCompany = t.RNCompany,
           RNCredibility = t.RNCredibility, RNAccountBank = t.RNAccountBank, RNAsset = t.RNAsset, RNCash = t.RNCash,
           RNCellar = t.RNCellar, RNSaleGroupObject = t.RNSaleGroupObject,
           RNSaleGroupCustomer = t.RNSaleGroupCustomer, RNCostCenter = t.RNCostCenter, RNProject = t.RNProject,
           RNValuta = t.RNValuta, RNGroupFormal = t.RNGroupFormal, RNGroupCostFormal = t.RNGroupCostFormal,
           RNGroupProjectFormal = t.RNGroupProjectFormal, DRNArm = t.DRNArm, Des = t.Des,
           Debtor = coalesce(t.Debtor, 0), Creditor = coalesce(t.Creditor, 0), VDebtor = coalesce(t.VDebtor, 0),
           VCreditor = coalesce(t.VCreditor, 0), DateDetection = t.DateDetection, NoDetection = t.NoDetection
      FROM Tbl_Bud_TempExportation t
     WHERE t.Company = p_company AND t.UserID = v_user AND t.DRecNo <> 0 AND t.RNMoein IS NOT NULL
       AND d.Company = p_company AND d.RefRecNo = v_recno AND d.DRecNo = t.DRecNo;
    SELECT count(*) INTO v_new FROM Tbl_Bud_TempExportation t
     WHERE t.Company = p_company AND t.UserID = v_user AND t.DRecNo = 0 AND t.RNMoein IS NOT NULL;
    IF v_new > 0 THEN
        v_key := Main.Fun_TakeKeys(p_company, 'dbo', 'Tbl_Bud_DetailDocumentAccounting', v_new);
        INSERT INTO Tbl_Bud_DetailDocumentAccounting (
            Company, DRecNo, RefRecNo, Row, RNMoein, RNOther, RNPersona, RNCompany, RNCredibility, RNAccountBank,
            RNAsset, RNCash, RNCellar, RNSaleGroupObject, RNSaleGroupCustomer, RNCostCenter, RNProject, RNValuta,
            RNGroupFormal, RNGroupCostFormal, RNGroupProjectFormal, DRNArm, Des, Debtor, Creditor, VDebtor,
            VCreditor, DateDetection, NoDetection)
        SELECT p_company, v_key - 1 + row_number() OVER (ORDER BY t.Row, t.AutoNumber), v_recno, t.Row, t.RNMoein,
               t.RNOther, t.RNPersona, t.RNCompany, t.RNCredibility, t.RNAccountBank, t.RNAsset, t.RNCash, t.RNCellar,
               t.RNSaleGroupObject, t.RNSaleGroupCustomer, t.RNCostCenter, t.RNProject, t.RNValuta,
               t.RNGroupFormal, t.RNGroupCostFormal, t.RNGroupProjectFormal, t.DRNArm, t.Des, coalesce(t.Debtor, 0),
               coalesce(t.Creditor, 0), coalesce(t.VDebtor, 0), coalesce(t.VCreditor, 0), t.DateDetection,
               t.NoDetection
          FROM Tbl_Bud_TempExportation t
         WHERE t.Company = p_company AND t.UserID = v_user AND t.DRecNo = 0 AND t.RNMoein IS NOT NULL;
    END IF;
    UPDATE Tbl_Bud_DetailDocumentAccounting d SET BudgetKind = p_budgetkind
     WHERE d.Company = p_company AND d.RefRecNo = v_recno AND d.BudgetKind <> p_budgetkind;

    SELECT round(coalesce(sum(d.Debtor), 0)), round(coalesce(sum(d.Creditor), 0)), coalesce(sum(d.VDebtor), 0)
      INTO v_debit, v_credit, v_vdebit
      FROM Tbl_Bud_DetailDocumentAccounting d WHERE d.Company = p_company AND d.RefRecNo = v_recno;
    -- What is stored is what must balance, whatever the scratch lines said.
    IF p_state = 2 AND v_debit <> v_credit THEN
        RAISE EXCEPTION 'سند براي موقت شدن تراز نمي باشد.(ریالی)' USING ERRCODE = 'check_violation';
    END IF;
    UPDATE Tbl_Bud_HeadDocumentAccounting h
       SET Tot = CASE WHEN v_debit = v_credit THEN v_debit ELSE 0 END,
           VTot = CASE WHEN v_debit = v_credit THEN v_vdebit ELSE 0 END,
           isbusy = 0, BusyPid = NULL, BusySession = NULL
     WHERE h.Company = p_company AND h.RecNo = v_recno;
    -- The saved voucher's lines are the stored ones from now on.
    DELETE FROM Tbl_Bud_TempExportation t WHERE t.Company = p_company AND t.UserID = v_user;
    RETURN QUERY SELECT h.RecNo, h.DocumentNo, h.AdvertNo, h.DaysNo FROM Tbl_Bud_HeadDocumentAccounting h
                  WHERE h.Company = p_company AND h.RecNo = v_recno;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_SaveDocument(integer, integer, integer, varchar, varchar, integer, text, integer,
                                               integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_SaveDocument(integer, integer, integer, varchar, varchar, integer, text,
                                                  integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_SaveDocument IS
    'Saves a budget voucher with the user''s scratch lines in the caller transaction. Called by the budget voucher window.';
