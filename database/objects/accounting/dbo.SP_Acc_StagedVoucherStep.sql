-- The part of an action on one received voucher (locked by the caller) that is the same in every ledger:
-- before an issue (Issue, Save) it must be waiting, have lines and resolve every code against the chart;
-- DeleteTemp discards a waiting voucher (-2) and Restore receives a discarded one again (-1); before a
-- take-back (Delete) it must have been issued. The ledger's function then issues or takes back. Raises
-- when the voucher's state does not allow the action.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_StagedVoucherStep(p_company integer, p_recno integer, p_action varchar)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_advertno integer;
    v_fault record;
BEGIN
    SELECT h.AdvertNo INTO v_advertno FROM Tbl_Acc_Temp_HeadDocumentAccounting h
     WHERE h.Company = p_company AND h.RecNo = p_recno;
    IF p_action IN ('Issue', 'Save') THEN
        IF v_advertno > 0 THEN
            RAISE EXCEPTION 'سند حسابداری برای این مورد صادر شده است' USING ERRCODE = 'check_violation';
        ELSIF v_advertno = -2 THEN
            RAISE EXCEPTION 'این سند حذف شده است' USING ERRCODE = 'check_violation';
        END IF;
        IF NOT EXISTS (SELECT 1 FROM Tbl_Acc_Temp_DetailDocumentAccounting d WHERE d.RefRecNo = p_recno) THEN
            RAISE EXCEPTION 'سند دریافتی % سطری ندارد', p_recno USING ERRCODE = 'check_violation';
        END IF;
        SELECT c."Ordinal", c."Status" INTO v_fault FROM dbo.Fun_Acc_ReceivedLines(p_company, p_recno) c
         WHERE c."Status" <> 0 ORDER BY c."Ordinal" LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION 'سند دریافتی % سطر % : کد حساب نامعتبر است (وضعیت %)', p_recno,
                v_fault."Ordinal", v_fault."Status" USING ERRCODE = 'check_violation';
        END IF;
    ELSIF p_action = 'DeleteTemp' THEN
        IF v_advertno <> -1 THEN
            RAISE EXCEPTION 'فقط اسناد دریافتی قابل حذف می باشند' USING ERRCODE = 'check_violation';
        END IF;
        UPDATE Tbl_Acc_Temp_HeadDocumentAccounting t SET AdvertNo = -2 WHERE t.RecNo = p_recno;
    ELSIF p_action = 'Restore' THEN
        IF v_advertno <> -2 THEN
            RAISE EXCEPTION 'فقط اسناد حذف شده قابل بازیابی می باشند' USING ERRCODE = 'check_violation';
        END IF;
        UPDATE Tbl_Acc_Temp_HeadDocumentAccounting t SET AdvertNo = -1 WHERE t.RecNo = p_recno;
    ELSIF v_advertno <= 0 THEN
        RAISE EXCEPTION 'برای این مورد سند حسابداری صادر نشده است' USING ERRCODE = 'check_violation';
    END IF;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_StagedVoucherStep(integer, integer, varchar) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Acc_StagedVoucherStep IS
    'The ledger-independent checks and state steps of an action on one received voucher. Called by the ledgers'' auxiliary-system functions.';
