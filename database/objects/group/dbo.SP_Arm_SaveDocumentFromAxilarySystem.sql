-- The actions on the group ledger's received vouchers of auxiliary systems (the shared staging area's rows of
-- Ledger 1), each on the listed staged vouchers of the company in one transaction: every one is done, or the
-- first refusal raises and nothing is. Actions and rights as the accounting ledger's:
--   Issue (572, one voucher) and Save (455, a batch): each received voucher, its codes resolved against the
--     chart as it stands now, becomes a temporary group-ledger voucher of the fiscal year through the group's
--     voucher save (dbo.SP_Arm_SaveDocument, its rights and rules), of origin 9; the staged voucher takes its
--     reference number. The user's scratch lines of a voucher being entered are put back as they were.
--   DeleteTemp (457): received vouchers are discarded (-2).   Restore (571): discarded ones received again.
--   Delete (457): the group vouchers issued from them are deleted (dbo.SP_Arm_DeleteDocument: note and
--     temporary vouchers only, not held by another session) and the staged ones are received again.
-- Returns each staged voucher with its state after the action.
DROP FUNCTION IF EXISTS dbo.SP_Arm_SaveDocumentFromAxilarySystem(integer, integer, varchar, varchar, integer[]);
CREATE FUNCTION dbo.SP_Arm_SaveDocumentFromAxilarySystem(p_company integer, p_userid integer,
                                                         p_fiscalyear varchar, p_action varchar,
                                                         p_keys integer[])
RETURNS TABLE (RecNo integer, AdvertNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_user integer;
    v_head record;
    v_voucher record;
    v_kept jsonb;
    v_saved record;
BEGIN
    PERFORM dbo.SP_Acc_RequireStagedAction(p_company, p_userid, p_action, p_keys);
    -- The scratch lines are those of the user the group save takes.
    v_user := coalesce(Main.Fun_SessionUserID(p_company), 0);

    FOR v_head IN
        SELECT h.* FROM Tbl_Acc_Temp_HeadDocumentAccounting h
         WHERE h.Company = p_company AND h.RecNo = ANY (p_keys) AND h.Ledger = 1
         ORDER BY h.RecNo FOR UPDATE
    LOOP
        PERFORM dbo.SP_Acc_StagedVoucherStep(p_company, v_head.RecNo, p_action);
        IF p_action IN ('Issue', 'Save') THEN
            -- The group save takes the user's scratch lines: those of a voucher being entered step aside.
            SELECT jsonb_agg(to_jsonb(t)) INTO v_kept FROM Tbl_Arm_AccountingDocumentIssueTemp t
             WHERE t.Company = p_company AND t.UserID = v_user;
            DELETE FROM Tbl_Arm_AccountingDocumentIssueTemp t WHERE t.Company = p_company AND t.UserID = v_user;
            INSERT INTO Tbl_Arm_AccountingDocumentIssueTemp (
                Company, UserID, ChartCompany, Row, DRecNo, SaveRecord, RNMoein, CodeMoein, RNOther, RNPersona,
                RNCompany, RNCredibility, RNAccountBank, RNCellar, RNAsset, RNCash, RNSaleGroupObject,
                RNSaleGroupCustomer, StateFormal, CodeFormal, RNCostCenter, CodeCostCenter, RNProject, CodeProject,
                RNValuta, CodeValuta, Des, Debtor, Creditor, VDebtor, VCreditor, CurEqualRate, DateDetection,
                NoDetection, RNGroupFormal, RNGroupCostFormal, RNGroupProjectFormal, DRNArm)
            SELECT p_company, v_user, p_company, c."Ordinal", 0, 1, (l->>'RNMoein')::integer, l->>'CodeMoein',
                   (l->>'RNOther')::integer, (l->>'RNPersona')::integer, (l->>'RNCompany')::integer,
                   (l->>'RNCredibility')::integer, (l->>'RNAccountBank')::integer, (l->>'RNCellar')::integer,
                   (l->>'RNAsset')::integer, (l->>'RNCash')::integer, (l->>'RNSaleGroupObject')::integer,
                   (l->>'RNSaleGroupCustomer')::integer, (l->>'StateFormal')::smallint, l->>'CodeFormal',
                   (l->>'RNCostcenter')::integer, l->>'CodeCostCenter', (l->>'RNProject')::integer,
                   l->>'CodeProject', (l->>'RNValuta')::integer, l->>'CodeValuta', l->>'Des',
                   coalesce((l->>'Debtor')::numeric, 0), coalesce((l->>'Creditor')::numeric, 0),
                   coalesce((l->>'VDebtor')::numeric, 0), coalesce((l->>'VCreditor')::numeric, 0),
                   coalesce((l->>'CurEqualRate')::numeric, 0), l->>'DateDetection', l->>'NoDetection',
                   (l->>'RNGroupFormal')::integer, (l->>'RNGroupCostFormal')::integer,
                   (l->>'RNGroupProjectFormal')::integer, nullif((l->>'DRNArm')::integer, 0)
              FROM dbo.Fun_Acc_ReceivedLines(p_company, v_head.RecNo) c, LATERAL (SELECT c."Line" AS l) x;
            SELECT s.RecNo, s.AdvertNo INTO v_saved
              FROM dbo.SP_Arm_SaveDocument(p_company, 0, 2, p_fiscalyear, v_head.DocumentDate,
                                           coalesce(v_head.CodeDocumentSpecies, 100), v_head.DocumentDes,
                                           v_head.Attach, v_head.RNArm) s;
            UPDATE Tbl_Arm_HeadDocumentAccounting h SET BuildID = 9, SystemDocument = v_head.SystemDocument
             WHERE h.Company = p_company AND h.RecNo = v_saved.RecNo;
            DELETE FROM Tbl_Arm_AccountingDocumentIssueTemp t WHERE t.Company = p_company AND t.UserID = v_user;
            INSERT INTO Tbl_Arm_AccountingDocumentIssueTemp
            SELECT r.* FROM jsonb_populate_recordset(NULL::Tbl_Arm_AccountingDocumentIssueTemp, v_kept) r;
            UPDATE Tbl_Acc_Temp_HeadDocumentAccounting t SET AdvertNo = v_saved.AdvertNo,
                   RefAccounting = v_saved.RecNo, FiscalYear = p_fiscalyear
             WHERE t.RecNo = v_head.RecNo;
        ELSIF p_action = 'Delete' THEN
            SELECT h.RecNo, h.DocumentStateNo INTO v_voucher FROM Tbl_Arm_HeadDocumentAccounting h
             WHERE h.Company = p_company AND h.RecNo = v_head.RefAccounting;
            IF FOUND THEN
                IF v_voucher.DocumentStateNo >= 3 THEN
                    RAISE EXCEPTION 'سند در وضعیت بررسی و یا قطعی می باشد، امکان حذف اطلاعات  وجود ندارد'
                        USING ERRCODE = 'check_violation';
                END IF;
                PERFORM dbo.SP_Arm_DeleteDocument(p_company, p_company, v_voucher.RecNo);
            END IF;
            UPDATE Tbl_Acc_Temp_HeadDocumentAccounting t SET AdvertNo = -1, RefAccounting = NULL
             WHERE t.RecNo = v_head.RecNo;
        END IF;
    END LOOP;

    RETURN QUERY SELECT t.RecNo, t.AdvertNo FROM Tbl_Acc_Temp_HeadDocumentAccounting t
                  WHERE t.Company = p_company AND t.RecNo = ANY (p_keys) AND t.Ledger = 1 ORDER BY t.RecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Arm_SaveDocumentFromAxilarySystem(integer, integer, varchar, varchar, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Arm_SaveDocumentFromAxilarySystem(integer, integer, varchar, varchar, integer[])
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Arm_SaveDocumentFromAxilarySystem IS
    'Issues into the group ledger, discards, restores and takes back its received vouchers of auxiliary systems, all listed ones or none. Called by the group''s auxiliary-system window.';
