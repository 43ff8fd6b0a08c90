-- Takes back a voucher that a module posted (Acc.SP_SendAndSaveDocument), inside the caller's transaction, so
-- that the caller resets its own documents in the same transaction on code 7.
--
-- Arguments: p_company; p_userid, the session's own user; p_advertno, the voucher's reference number;
-- p_fiscalyear, the start date of its fiscal year; p_buildid, the caller's module (its BuildID in
-- Acc.Tbl_PostingModules: a module with no row there is refused, and the user needs the right of one of
-- the module's posting codes).
-- Result: the code and the message the caller shows for it (null for 7). The last failing check decides:
--   7 taken back: the voucher, its lines, their analysis rows, its attachments and its posted documents
--     are deleted;
--   0 no voucher of the caller's module with that reference in the year that the user issued or may delete
--     (Tbl_Main_GroupUser, system 1000);
--   1 the voucher is checked or final;
--   2..5 a line's Moein, detail account, cost centre or project is inactive;
--   6 the voucher has a branch in which the user may not delete;
--   8 the voucher is open for editing in another live session (its edit mark, dbo.Fun_Acc_MarkHeldElsewhere).
-- A closing voucher of the voucher's branch in the year raises
-- "امکان صدور یا حذف سند به علت وجود سند اختتاميه در سال مالي جاري وجود ندارد.".
DROP FUNCTION IF EXISTS Acc.SP_DeleteDocumentAccounting(integer, integer, integer, varchar, integer);
CREATE FUNCTION Acc.SP_DeleteDocumentAccounting(p_company integer, p_userid integer, p_advertno integer,
                                                p_fiscalyear varchar, p_buildid integer)
RETURNS TABLE (DAdvertNo integer, Message text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_voucher record;
    v_inactive integer;
    v_code integer := 7;
    v_holder text;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND p_userid IS DISTINCT FROM Main.Fun_SessionUserID(p_company) THEN
        RAISE EXCEPTION 'کاربر نامعتبر است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM Acc.Fun_RequireLedgerRight(p_company, NULL);
    IF NOT EXISTS (SELECT 1 FROM Acc.Tbl_PostingModules m WHERE m.BuildID = p_buildid) THEN
        RAISE EXCEPTION 'سیستم ارسال کننده سند تعریف نشده است' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_RuleSwitchedOff('Acc.KindRightChecked') AND NOT EXISTS (
           SELECT 1 FROM Acc.Tbl_PostingModules m WHERE m.BuildID = p_buildid AND Main.Fun_HasRight(m.RightNo)) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT h.RecNo, coalesce(h.RNArm, 0) AS Arm, h.DocumentStateNo, h.isBusy, h.BusyPid INTO v_voucher
      FROM Tbl_Acc_HeadDocumentAccounting h
     WHERE h.Company = p_company AND h.AdvertNo = p_advertno AND h.FiscalYear = p_fiscalyear
       AND h.BuildID = p_buildid
       AND (h.IssuantID = p_userid
            OR h.IssuantID IN (SELECT g.UserView FROM Tbl_Main_GroupUser g
                                WHERE g.Company = p_company AND g.UserID = p_userid AND g.AccessDelete = 1
                                  AND g.System = 1000))
       FOR UPDATE;
    IF NOT FOUND THEN
        RETURN QUERY SELECT 0, ' سند حسابداری با عطف ' || p_advertno || '  وجود ندارد یا در دسترس کاربر نیست ';
        RETURN;
    END IF;
    IF v_voucher.DocumentStateNo > 2 THEN
        v_code := 1;
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
                WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.SystemDocument = 2
                  AND h.CodeDocumentSpecies IS DISTINCT FROM 200 AND coalesce(h.RNArm, 0) = v_voucher.Arm) THEN
        RAISE EXCEPTION 'امکان صدور یا حذف سند به علت وجود سند اختتاميه در سال مالي جاري وجود ندارد.'
            USING ERRCODE = 'check_violation';
    END IF;
    -- The first line with an inactive account, in one statement over the voucher's lines (each chart's
    -- inactive keys read once); the detail-account list and the cost centres count where the chart has
    -- installed them.
    EXECUTE format($q$
        SELECT x.Code
          FROM (SELECT d.Row, CASE WHEN %s THEN 2 WHEN %s THEN 3 WHEN %s THEN 4 WHEN %s THEN 5 END AS Code
                  FROM (SELECT l.Row, l.RNMoein, l.RNCostcenter, l.RNProject,
                               coalesce(l.RNOther, l.RNPersona, l.RNCompany, l.RNCredibility, l.RNAccountBank,
                                        l.RNCellar, l.RNAsset, l.RNCash, l.RNSaleGroupObject,
                                        l.RNSaleGroupCustomer) AS Detail
                          FROM Tbl_Acc_DetailDocumentAccounting l
                         WHERE l.Company = $1 AND l.RefRecNo = $2) d) x
         WHERE x.Code IS NOT NULL
         ORDER BY x.Row
         LIMIT 1$q$,
        Acc.Fun_InactiveAccountTest('dbo.tbl_acc_definemoein', 'd.RNMoein'),
        Acc.Fun_InactiveAccountTest('dbo.view_acc_listformal', 'd.Detail'),
        Acc.Fun_InactiveAccountTest('dbo.tbl_acc_definecostcenter', 'd.RNCostcenter'),
        Acc.Fun_InactiveAccountTest('dbo.tbl_acc_defineproject', 'd.RNProject'))
      INTO v_inactive USING p_company, v_voucher.RecNo;
    v_code := coalesce(v_inactive, v_code);
    IF v_voucher.Arm > 0 AND NOT EXISTS (
           SELECT 1 FROM Tbl_Main_ArmUsers u
            WHERE u.Company = p_company AND u.UserID = p_userid AND u.RNArm = v_voucher.Arm AND u.AccessDelete = 1) THEN
        v_code := 6;
    END IF;
    IF dbo.Fun_Acc_MarkHeldElsewhere(p_company, v_voucher.BusyPid) THEN
        v_code := 8;
        SELECT u.UserName INTO v_holder FROM Tbl_Main_DefineUser u
         WHERE u.Company = p_company AND u.UserID = v_voucher.isBusy;
    END IF;

    IF v_code = 7 THEN
        -- The voucher integrity triggers let the posting interface alone change a posted voucher.
        PERFORM Main.SP_SwitchRule('posting', true);
        DELETE FROM Tbl_Acc_Decomposition x USING Tbl_Acc_DetailDocumentAccounting d
         WHERE x.Company = p_company AND d.Company = p_company AND d.RefRecNo = v_voucher.RecNo
           AND x.DRecNo = d.DRecNo;
        DELETE FROM Tbl_Acc_CashCircuit x USING Tbl_Acc_DetailDocumentAccounting d
         WHERE x.Company = p_company AND d.Company = p_company AND d.RefRecNo = v_voucher.RecNo
           AND x.DRecNo = d.DRecNo;
        DELETE FROM Acc.Tbl_AttachFileDocument a WHERE a.Company = p_company AND a.RefDocument = v_voucher.RecNo;
        DELETE FROM Tbl_Acc_DetailDocumentAccounting d WHERE d.Company = p_company AND d.RefRecNo = v_voucher.RecNo;
        DELETE FROM Acc.Tbl_PostedDocuments s WHERE s.Company = p_company AND s.RefRecNo = v_voucher.RecNo;
        DELETE FROM Tbl_Acc_HeadDocumentAccounting h WHERE h.Company = p_company AND h.RecNo = v_voucher.RecNo;
        PERFORM Main.SP_SwitchRule('posting', false);
    END IF;
    RETURN QUERY SELECT v_code, CASE v_code
        WHEN 1 THEN 'به دلیل تاییدامکان حذف سند وجود ندارد'
        WHEN 2 THEN 'کد معین غیر فعال شده'
        WHEN 3 THEN 'کد تفضیلی غیر فعال شده'
        WHEN 4 THEN 'کد مرکز هزینه غیر فعال شده'
        WHEN 5 THEN 'کد فعالیت غیر فعال شده'
        WHEN 6 THEN 'کاربر به شعبه دسترسی ندارد'
        WHEN 8 THEN 'این سند در حال ویرایش توسط کاربر ' || coalesce(v_holder, '') || ' می باشد'
    END;
END $$;

REVOKE ALL ON FUNCTION Acc.SP_DeleteDocumentAccounting(integer, integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.SP_DeleteDocumentAccounting(integer, integer, integer, varchar, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION Acc.SP_DeleteDocumentAccounting IS
    'Takes back a voucher the caller''s module posted, in the caller''s transaction; returns the result code and its message (see the file''s head).';
