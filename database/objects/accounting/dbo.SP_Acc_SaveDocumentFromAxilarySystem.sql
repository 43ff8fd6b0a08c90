-- The actions on received vouchers of auxiliary systems, each on the listed staged vouchers of the company
-- in one transaction: every one is done, or the first refusal raises and nothing is. Actions and rights:
--   Issue (572, one voucher) and Save (455, a batch): each received voucher becomes a temporary voucher of
--     the fiscal year through the voucher save (dbo.SP_Acc_SaveDocument, which checks its own rights and
--     rules), of origin 9; the staged voucher takes its reference number. Its codes are resolved again
--     against the chart as it stands now.
--   DeleteTemp (457): received vouchers are discarded (-2).
--   Restore (571): discarded vouchers are received again (-1).
--   Delete (457): the vouchers issued from the staged ones are deleted (dbo.SP_Acc_DeleteDocument), which
--     only note and temporary vouchers allow, and the staged ones are received again.
-- Only the accounting ledger's received vouchers (Ledger 0); the group's have their own function.
-- Returns each staged voucher with its state after the action.
DROP FUNCTION IF EXISTS dbo.SP_Acc_SaveDocumentFromAxilarySystem(integer, integer, varchar, varchar, integer[]);
CREATE FUNCTION dbo.SP_Acc_SaveDocumentFromAxilarySystem(p_company integer, p_userid integer,
                                                         p_fiscalyear varchar, p_action varchar,
                                                         p_keys integer[])
RETURNS TABLE (RecNo integer, AdvertNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_head record;
    v_voucher record;
    v_lines jsonb;
    v_saved record;
BEGIN
    PERFORM dbo.SP_Acc_RequireStagedAction(p_company, p_userid, p_action, p_keys);

    FOR v_head IN
        SELECT h.* FROM Tbl_Acc_Temp_HeadDocumentAccounting h
         WHERE h.Company = p_company AND h.RecNo = ANY (p_keys) AND h.Ledger = 0
         ORDER BY h.RecNo FOR UPDATE
    LOOP
        PERFORM dbo.SP_Acc_StagedVoucherStep(p_company, v_head.RecNo, p_action);
        IF p_action IN ('Issue', 'Save') THEN
            SELECT jsonb_agg(c."Line" ORDER BY c."Ordinal") INTO v_lines
              FROM dbo.Fun_Acc_ReceivedLines(p_company, v_head.RecNo) c;
            SELECT s.RecNo, s.AdvertNo INTO v_saved
              FROM dbo.SP_Acc_SaveDocument(p_company, p_userid, 0, p_fiscalyear, 2, v_head.SystemDocument,
                                           v_head.DocumentDate, p_userid, coalesce(v_head.CodeDocumentSpecies, 100),
                                           v_head.Attach, v_head.RNArm, v_head.DocumentDes, v_lines) s;
            UPDATE Tbl_Acc_HeadDocumentAccounting h SET BuildID = 9
             WHERE h.Company = p_company AND h.RecNo = v_saved.RecNo;
            UPDATE Tbl_Acc_Temp_HeadDocumentAccounting t SET AdvertNo = v_saved.AdvertNo,
                   RefAccounting = v_saved.RecNo, FiscalYear = p_fiscalyear
             WHERE t.RecNo = v_head.RecNo;
        ELSIF p_action = 'Delete' THEN
            SELECT h.RecNo, h.DocumentStateNo, h.isBusy, h.BusyPid INTO v_voucher FROM Tbl_Acc_HeadDocumentAccounting h
             WHERE h.Company = p_company AND h.RecNo = v_head.RefAccounting FOR UPDATE;
            IF FOUND THEN
                IF v_voucher.DocumentStateNo >= 3 THEN
                    RAISE EXCEPTION 'سند در وضعیت بررسی و یا قطعی می باشد، امکان حذف اطلاعات  وجود ندارد'
                        USING ERRCODE = 'check_violation';
                END IF;
                IF dbo.Fun_Acc_MarkHeldElsewhere(p_company, v_voucher.BusyPid) THEN
                    RAISE EXCEPTION '%', 'این سند در حال ویرایش توسط کاربر '
                                         || coalesce((SELECT u.UserName FROM Tbl_Main_DefineUser u
                                                       WHERE u.Company = p_company AND u.UserID = v_voucher.isBusy), '')
                                         || ' می باشد'
                        USING ERRCODE = 'lock_not_available';
                END IF;
            END IF;
            -- Received again before the delete, which would take a copy still naming the voucher with it.
            UPDATE Tbl_Acc_Temp_HeadDocumentAccounting t SET AdvertNo = -1, RefAccounting = NULL
             WHERE t.RecNo = v_head.RecNo;
            IF v_voucher.RecNo IS NOT NULL THEN
                PERFORM dbo.SP_Acc_DeleteDocument(p_company, p_userid, v_voucher.RecNo);
            END IF;
        END IF;
    END LOOP;

    RETURN QUERY SELECT t.RecNo, t.AdvertNo FROM Tbl_Acc_Temp_HeadDocumentAccounting t
                  WHERE t.Company = p_company AND t.RecNo = ANY (p_keys) AND t.Ledger = 0 ORDER BY t.RecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_SaveDocumentFromAxilarySystem(integer, integer, varchar, varchar, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_SaveDocumentFromAxilarySystem(integer, integer, varchar, varchar, integer[])
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Acc_SaveDocumentFromAxilarySystem IS
    'Issues, discards, restores and takes back received vouchers of auxiliary systems, all listed ones or none. Called by the auxiliary-system window.';
