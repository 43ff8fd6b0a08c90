-- Sends one accounting voucher of a member company (p_company, the session's) to the accounting ledger of
-- its group's main company (p_master) through the posting interface (Acc.SP_SendAndSaveDocument, code
-- 119), in the caller's transaction. The member's user needs right 11027 in the member company; the main
-- company must be the member's head (dbo.Fun_Arm_GetMasterCompany), and the posting there is held to the
-- main ledger's own rules (year, numbering range, closing voucher, final dates). Lines take the main
-- company's accounts through the member's standard-coding links (RefMasterCompany, RefMasterKey), never a
-- bare key: a line whose Moein, detail account, cost centre, project or currency has no link is refused,
-- naming the code and the window where its link is made.
-- Notes are never sent, a voucher is sent once (the main company's posted-documents row and the mark on
-- the member's voucher). p_op 1 is the only operation.
-- Result: the new voucher's key in TransferRecNo and an empty Error, or no key and the refusal in Error
-- (nothing of that voucher written). Refusals of rights raise. For the posting alone the session stands in
-- the main company (the rule "Main.ActFor:<n>" that Main.Fun_SessionCompany honours, patch 6101).
DROP FUNCTION IF EXISTS Acc.Sp_TransferDocuments(integer, integer, integer, varchar, integer);
CREATE FUNCTION Acc.Sp_TransferDocuments(p_recno integer, p_company integer, p_master integer,
                                         p_fiscalyear varchar, p_op integer)
RETURNS TABLE (TransferRecNo integer, Error text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_head Tbl_Acc_HeadDocumentAccounting;
    v_year varchar;
    v_lines jsonb;
    v_missing integer;
    v_unlinked text;
    v_new integer;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, 11027);
    IF p_op IS DISTINCT FROM 1 THEN
        RAISE EXCEPTION 'عملیات نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF p_master IS NULL OR p_master = p_company OR p_master IS DISTINCT FROM dbo.Fun_Arm_GetMasterCompany(p_company)
    THEN
        RAISE EXCEPTION 'شرکت اصلی گروه این شرکت نیست' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT h.* INTO v_head FROM Tbl_Acc_HeadDocumentAccounting h
     WHERE h.Company = p_company AND h.RecNo = p_recno AND h.FiscalYear = p_fiscalyear
       FOR UPDATE;
    IF NOT FOUND THEN
        RETURN QUERY SELECT NULL::integer, 'سند یافت نشد'::text;
        RETURN;
    END IF;
    IF v_head.DocumentStateNo < 2 THEN
        RETURN QUERY SELECT NULL::integer, 'سند یادداشت قابل انتقال نیست'::text;
        RETURN;
    END IF;
    IF v_head.TransferCompany = p_master AND EXISTS (
           SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting m
            WHERE m.Company = p_master AND m.RecNo = v_head.TransferRecNo) THEN
        RETURN QUERY SELECT NULL::integer, 'این سند قبلا به شرکت اصلی منتقل شده است'::text;
        RETURN;
    END IF;
    SELECT y.StartFiscalYear INTO v_year FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = p_master AND y.StartFiscalYear <= v_head.DocumentDate AND y.EndFiscalYear >= v_head.DocumentDate
     ORDER BY y.StartFiscalYear DESC LIMIT 1;
    IF v_year IS NULL THEN
        RETURN QUERY SELECT NULL::integer, 'سال مالی تاریخ سند در شرکت اصلی تعریف نشده است'::text;
        RETURN;
    END IF;

    -- Each line in the main company's chart: the member's account's link, when it is to the main company.
    WITH l AS (
        SELECT d.Row, d.Des, d.Debtor, d.Creditor, d.VDebtor, d.VCreditor, d.CurEqualRate, d.DateDetection,
               d.NoDetection,
               (SELECT m.RefMasterKey FROM Tbl_Acc_DefineMoein m
                 WHERE m.Company = p_company AND m.RecNo = d.RNMoein AND m.RefMasterCompany = p_master) AS Moein,
               d.RNMoein AS SentMoein,
               coalesce(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, d.RNCellar,
                        d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer) AS SentFormal,
               (SELECT f.RefMasterKey FROM dbo.View_Arm_FormalLinks f
                 WHERE f.Company = p_company AND f.RefMasterCompany = p_master
                   AND f.RecNo = coalesce(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank,
                                          d.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject,
                                          d.RNSaleGroupCustomer)) AS Formal,
               (SELECT f.StateFormal FROM dbo.View_Arm_FormalLinks f
                 WHERE f.Company = p_company AND f.RecNo = coalesce(d.RNOther, d.RNPersona, d.RNCompany,
                       d.RNCredibility, d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject,
                       d.RNSaleGroupCustomer) LIMIT 1) AS Kind,
               d.RNCostCenter AS SentCost,
               (SELECT c.RefMasterKey FROM Tbl_Acc_DefineCostCenter c
                 WHERE c.Company = p_company AND c.RecNo = d.RNCostCenter AND c.RefMasterCompany = p_master) AS Cost,
               d.RNProject AS SentProject,
               (SELECT c.RefMasterKey FROM Tbl_Acc_DefineProject c
                 WHERE c.Company = p_company AND c.RecNo = d.RNProject AND c.RefMasterCompany = p_master) AS Project,
               d.RNValuta AS SentValuta,
               (SELECT c.RefMasterKey FROM Tbl_Acc_DefineValuta c
                 WHERE c.Company = p_company AND c.RecNo = d.RNValuta AND c.RefMasterCompany = p_master) AS Valuta
          FROM Tbl_Acc_DetailDocumentAccounting d
         WHERE d.Company = p_company AND d.RefRecNo = p_recno)
    SELECT min(l.Row) FILTER (WHERE l.Unlinked IS NOT NULL),
           (array_agg(l.Unlinked ORDER BY l.Row) FILTER (WHERE l.Unlinked IS NOT NULL))[1],
           jsonb_agg(jsonb_strip_nulls(jsonb_build_object(
               'Row', l.Row, 'RNMoein', l.Moein, 'Des', l.Des, 'Debtor', l.Debtor, 'Creditor', l.Creditor,
               'VDebtor', l.VDebtor, 'VCreditor', l.VCreditor, 'CurEqualRate', l.CurEqualRate,
               'DateDetection', l.DateDetection, 'NoDetection', l.NoDetection,
               'RNOther', CASE l.Kind WHEN 1 THEN l.Formal END, 'RNPersona', CASE l.Kind WHEN 2 THEN l.Formal END,
               'RNCompany', CASE l.Kind WHEN 3 THEN l.Formal END,
               'RNCredibility', CASE l.Kind WHEN 6 THEN l.Formal END,
               'RNAccountBank', CASE l.Kind WHEN 7 THEN l.Formal END,
               'RNCellar', CASE l.Kind WHEN 9 THEN l.Formal END, 'RNAsset', CASE l.Kind WHEN 10 THEN l.Formal END,
               'RNCash', CASE l.Kind WHEN 11 THEN l.Formal END,
               'RNSaleGroupObject', CASE l.Kind WHEN 12 THEN l.Formal END,
               'RNSaleGroupCustomer', CASE l.Kind WHEN 13 THEN l.Formal END,
               'RNCostcenter', l.Cost, 'RNProject', l.Project, 'RNValuta', l.Valuta)) ORDER BY l.Row)
      INTO v_missing, v_unlinked, v_lines
      FROM (SELECT l.*,
                   -- The first code of the line that has no link, named as the links' window lists it.
                   CASE WHEN l.Moein IS NULL THEN
                            'معین ' || coalesce((SELECT m.CodeMoein FROM Tbl_Acc_DefineMoein m
                                                  WHERE m.Company = p_company AND m.RecNo = l.SentMoein), '')
                        WHEN l.SentFormal IS NOT NULL AND l.Formal IS NULL THEN 'تفضیلی'
                        WHEN l.SentCost IS NOT NULL AND l.Cost IS NULL THEN
                            'مرکز مسئولیت ' || coalesce((SELECT c.CodeCostCenter FROM Tbl_Acc_DefineCostCenter c
                                                          WHERE c.Company = p_company AND c.RecNo = l.SentCost), '')
                        WHEN l.SentProject IS NOT NULL AND l.Project IS NULL THEN 'فعالیت'
                        WHEN l.SentValuta IS NOT NULL AND l.Valuta IS NULL THEN 'ارز'
                   END AS Unlinked
              FROM l) l;
    IF v_lines IS NULL THEN
        RETURN QUERY SELECT NULL::integer, 'سند ردیف ندارد'::text;
        RETURN;
    END IF;
    IF v_missing IS NOT NULL THEN
        RETURN QUERY SELECT NULL::integer,
            ('ردیف ' || v_missing || ' (' || trim(v_unlinked) || ') به کدینگ استاندارد شرکت اصلی متصل نیست؛ '
             || 'پیوند آن در «مدیریت کدینگ استاندارد» همین شرکت ساخته می شود.')::text;
        RETURN;
    END IF;

    -- The main ledger's refusals come back as the voucher's error, with nothing of it written.
    BEGIN
        PERFORM Main.SP_SwitchRule('Arm.MemberPosting', true);
        PERFORM Main.SP_SwitchRule('Main.ActFor:' || p_master, true);
        SELECT s.RecNo INTO v_new
          FROM Acc.SP_SendAndSaveDocument(p_master, v_year, v_head.DocumentDate, 0, 119, 0, 0, 0,
                                          v_head.DocumentDes, 1,
                                          jsonb_build_array(jsonb_build_object('RecNo', p_recno, 'Kind', p_company)),
                                          v_lines) s;
        PERFORM Main.SP_SwitchRule('Arm.MemberPosting', false);
        PERFORM Main.SP_SwitchRule('Main.ActFor:' || p_master, false);
        PERFORM Main.SP_SwitchRule('Arm.TransferMark', true);
        UPDATE Tbl_Acc_HeadDocumentAccounting h SET TransferRecNo = v_new, TransferCompany = p_master
         WHERE h.Company = p_company AND h.RecNo = p_recno;
        PERFORM Main.SP_SwitchRule('Arm.TransferMark', false);
    EXCEPTION WHEN check_violation OR unique_violation OR lock_not_available OR raise_exception THEN
        RETURN QUERY SELECT NULL::integer, SQLERRM::text;
        RETURN;
    END;
    RETURN QUERY SELECT v_new, ''::text;
END $$;
REVOKE ALL ON FUNCTION Acc.Sp_TransferDocuments(integer, integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.Sp_TransferDocuments(integer, integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.Sp_TransferDocuments IS
    'Sends a member company''s accounting voucher to the main company''s ledger. Called by the member voucher transfer window.';
