-- Makes every note voucher of the company's fiscal year a temporary voucher, in the caller's transaction:
-- all of them or, at the first voucher that cannot be temporary, none. A voucher is refused when another
-- live user holds its edit mark, when it is not balanced, or when a line fails the checks of a full save
-- (dbo.Fun_Acc_CheckVoucherLine); the message names its number. Needs the voucher edit right (456).
-- Returns the number of vouchers made temporary.
DROP FUNCTION IF EXISTS Acc.AccountingDocumentSetDocumentStateNo(integer, integer, varchar);
CREATE FUNCTION Acc.AccountingDocumentSetDocumentStateNo(p_company integer, p_userid integer,
                                                         p_fiscalyear varchar)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_voucher record;
    v_line record;
    v_message text;
    v_count integer := 0;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 456);
    IF NOT dbo.Fun_Acc_ShareRenumberingLock(p_company) THEN
        RAISE EXCEPTION 'کاربر دیگری در حال شماره گذاری می باشد' USING ERRCODE = 'lock_not_available';
    END IF;
    FOR v_voucher IN
        SELECT h.RecNo, h.DocumentNo, h.isBusy, h.BusyPid, h.CodeDocumentSpecies,
               (SELECT coalesce(sum(d.Debtor), 0) - coalesce(sum(d.Creditor), 0)
                  FROM Tbl_Acc_DetailDocumentAccounting d
                 WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo) AS Difference
          FROM Tbl_Acc_HeadDocumentAccounting h
         WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.DocumentStateNo = 1
         ORDER BY h.DocumentNo, h.RecNo
           FOR UPDATE
    LOOP
        IF dbo.Fun_Acc_MarkHeldElsewhere(p_company, v_voucher.BusyPid) THEN
            RAISE EXCEPTION 'سند شماره % در حال ویرایش توسط کاربر دیگری می باشد', v_voucher.DocumentNo
                USING ERRCODE = 'lock_not_available';
        END IF;
        IF abs(v_voucher.Difference) >= 0.001 THEN
            RAISE EXCEPTION 'سند شماره % برای موقت شدن تراز نمی باشد', v_voucher.DocumentNo
                USING ERRCODE = 'check_violation';
        END IF;
        FOR v_line IN
            SELECT d.*, coalesce(m.Formal, '') AS MoeinFormal, m.RecNo AS MoeinFound
              FROM Tbl_Acc_DetailDocumentAccounting d
              LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein
             WHERE d.Company = p_company AND d.RefRecNo = v_voucher.RecNo
             ORDER BY d.Row, d.DRecNo
        LOOP
            v_message := dbo.Fun_Acc_CheckVoucherLine(
                v_line.MoeinFormal, v_line.MoeinFound IS NOT NULL, v_voucher.CodeDocumentSpecies, v_line.Des,
                v_line.RNOther, v_line.RNPersona, v_line.RNCompany, v_line.RNCredibility,
                v_line.RNAccountBank, v_line.RNCellar, v_line.RNAsset, v_line.RNCash,
                v_line.RNSaleGroupObject, v_line.RNSaleGroupCustomer,
                v_line.RNCostcenter, v_line.RNProject, v_line.RNValuta, v_line.Debtor, v_line.Creditor,
                v_line.VDebtor, v_line.VCreditor, v_line.CurEqualRate);
            IF v_message IS NOT NULL THEN
                RAISE EXCEPTION '%', 'سند شماره ' || v_voucher.DocumentNo || ' در ردیف(' || v_line.Row || ')'
                                     || v_message USING ERRCODE = 'check_violation';
            END IF;
        END LOOP;
        UPDATE Tbl_Acc_HeadDocumentAccounting h SET DocumentStateNo = 2, ModifyDate = localtimestamp,
               ModifyUser = session_user
         WHERE h.RecNo = v_voucher.RecNo;
        v_count := v_count + 1;
    END LOOP;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Acc.AccountingDocumentSetDocumentStateNo(integer, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.AccountingDocumentSetDocumentStateNo(integer, integer, varchar) TO tarvanel_user;

COMMENT ON FUNCTION Acc.AccountingDocumentSetDocumentStateNo IS
    'Makes every note voucher of a fiscal year temporary, all or none. Called by the voucher list and dbo.Sp_Arm_ConfirmTransferedDocuments.';
