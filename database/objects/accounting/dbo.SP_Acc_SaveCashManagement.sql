-- Stores the user's classification of the cash line c: its assignment rows are replaced by one row per
-- counterpart given an amount, on the counterpart's own side. Everything is checked again here against the
-- voucher as it stands, which the user must be allowed to see: each amount goes to a line of c's voucher on
-- the other side, no line receives more than is left of it after the other cash lines, and the amounts add
-- up to c exactly. The voucher's classification is written under a lock held to the end of the
-- transaction, and a split stored otherwise than the window read it (p_read, Acc.SP_RequireCashSplitAsRead)
-- is refused, so of two users saving one split the later is refused and writes nothing.
-- Returns the number of rows written.
DROP FUNCTION IF EXISTS dbo.SP_Acc_SaveCashManagement(integer, integer);
CREATE OR REPLACE FUNCTION dbo.SP_Acc_SaveCashManagement(p_company integer, p_cash_line integer,
                                                         p_read jsonb DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_installer boolean := Main.Fun_IsInstallationRole();
    v_user integer := Main.Fun_SessionUserID(p_company);
    v_voucher integer;
    v_amount numeric;
    v_debit boolean;
    v_rows integer;
BEGIN
    IF NOT v_installer AND (p_company IS DISTINCT FROM Main.Fun_SessionCompany() OR v_user IS NULL) THEN
        RAISE EXCEPTION 'شما به اسناد این شرکت دسترسی ندارید.' USING ERRCODE = '42501';
    END IF;
    -- The cash management window's right.
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 508);
    v_user := COALESCE(v_user, 0);
    SELECT d.RefRecNo INTO v_voucher
      FROM Tbl_Acc_DetailDocumentAccounting d
      JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
     WHERE d.Company = p_company AND d.DRecNo = p_cash_line
       AND Acc.Fun_IssuerVisible(p_company, CASE WHEN NOT v_installer THEN v_user END, h.IssuantID);
    IF v_voucher IS NULL THEN
        RAISE EXCEPTION 'سطر سند یافت نشد.' USING ERRCODE = 'P0002';
    END IF;
    -- Every cash line of the voucher shares its counterparts: one classification of the voucher at a time.
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Acc_CashCircuit'), v_voucher);
    SELECT d.Debtor + d.Creditor, d.Debtor > 0 INTO v_amount, v_debit
      FROM Tbl_Acc_DetailDocumentAccounting d
     WHERE d.Company = p_company AND d.DRecNo = p_cash_line AND d.RefRecNo = v_voucher;
    IF v_amount IS NULL THEN
        RAISE EXCEPTION 'سطر سند یافت نشد.' USING ERRCODE = 'P0002';
    END IF;
    PERFORM Acc.SP_RequireCashSplitAsRead(p_company, p_cash_line, p_read);

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Acc_CashAssigned (DRecNo integer, Amount numeric, Debit boolean)
        ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Acc_CashAssigned');
    DELETE FROM Tmp_Acc_CashAssigned;
    INSERT INTO Tmp_Acc_CashAssigned
    SELECT t.Drecno, sum(t.ValueCash), NULL
      FROM Tbl_Acc_TempDocumentCashManagement t
     WHERE t.Company = p_company AND t.UserID = v_user AND t.Drecno <> p_cash_line AND t.ValueCash <> 0
     GROUP BY t.Drecno;

    UPDATE Tmp_Acc_CashAssigned a SET Debit = d.Debtor > 0
      FROM Tbl_Acc_DetailDocumentAccounting d
     WHERE d.Company = p_company AND d.DRecNo = a.DRecNo AND d.RefRecNo = v_voucher
       AND CASE WHEN v_debit THEN d.Creditor > 0 ELSE d.Debtor > 0 END
       AND a.Amount > 0
       AND a.Amount <= d.Debtor + d.Creditor - COALESCE(
               (SELECT sum(r.CashDebtor + r.CashCreditor) FROM Tbl_Acc_CashCircuit r
                 WHERE r.Company = p_company AND r.DRecNo = d.DRecNo AND r.DRecNoCash IS NOT NULL
                   AND r.DRecNoCash <> p_cash_line), 0);
    IF EXISTS (SELECT 1 FROM Tmp_Acc_CashAssigned WHERE Debit IS NULL)
       OR (SELECT COALESCE(sum(Amount), 0) FROM Tmp_Acc_CashAssigned) <> v_amount THEN
        RAISE EXCEPTION 'مبلغ به صورت صحیح اختصاص نیافته است' USING ERRCODE = '22023';
    END IF;

    DELETE FROM Tbl_Acc_CashCircuit r WHERE r.Company = p_company AND r.DRecNoCash = p_cash_line;
    INSERT INTO Tbl_Acc_CashCircuit (Company, DRecNo, DRecNoCash, CashDebtor, CashCreditor)
    SELECT p_company, a.DRecNo, p_cash_line,
           CASE WHEN a.Debit THEN a.Amount ELSE 0 END, CASE WHEN a.Debit THEN 0 ELSE a.Amount END
      FROM Tmp_Acc_CashAssigned a;
    GET DIAGNOSTICS v_rows = ROW_COUNT;
    RETURN v_rows;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_SaveCashManagement FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_SaveCashManagement TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_SaveCashManagement IS
    'Stores the classification of one cash line from the user''s rows of the classification window, under a lock on its voucher. Called by the classification window.';
