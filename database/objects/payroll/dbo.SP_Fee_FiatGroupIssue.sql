-- Issues, for each person of p_persons, a new decree (p_draft false) or draft from the person's latest
-- decree, with the three dates given, under right 668, in set statements in the caller's one
-- transaction: numbered one above the person's decrees and drafts, the latest decree's information values
-- and amounts taken over, the session's user as issuer. A person who is not the company's, has left, has
-- no decree or has 255 keeps nothing and comes back with the reason. p_amounts [{personelcode, itemname,
-- amount}] are the items' formulas recomputed by the salary evaluator in the program: they replace the
-- amounts taken over (the decree's item names only), and SumFiats is the sum of the stored amounts.
DROP FUNCTION IF EXISTS dbo.SP_Fee_FiatGroupIssue(integer, boolean, varchar, varchar, varchar, varchar[]);
CREATE OR REPLACE FUNCTION dbo.SP_Fee_FiatGroupIssue(p_company integer, p_draft boolean, p_export varchar,
                                                     p_execute varchar, p_exp varchar, p_persons varchar[],
                                                     p_amounts jsonb DEFAULT NULL)
RETURNS TABLE (PersonelCode varchar, FiatCode integer, Reason text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_master text := CASE WHEN p_draft THEN 'tbl_fee_tempfiatmaster' ELSE 'tbl_fee_fiatmaster' END;
    v_items text := CASE WHEN p_draft THEN 'tbl_fee_tempfiatitems' ELSE 'tbl_fee_fiatitems' END;
    v_user varchar;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, 668);
    IF NOT dbo.Fun_Main_ValidSolarDate(p_export) THEN
        RAISE EXCEPTION 'تاریخ صدور را وارد کنید.' USING ERRCODE = 'check_violation';
    ELSIF NOT dbo.Fun_Main_ValidSolarDate(p_execute) THEN
        RAISE EXCEPTION 'تاریخ اجرا را وارد کنید.' USING ERRCODE = 'check_violation';
    ELSIF NOT dbo.Fun_Main_ValidSolarDate(p_exp) THEN
        RAISE EXCEPTION 'تاریخ اعتبار را وارد کنید.' USING ERRCODE = 'check_violation';
    ELSIF p_exp < p_export OR p_exp < p_execute THEN
        RAISE EXCEPTION 'تاریخ اعتبار حکم نمیتواند قبل از تاریخ صدور یا اجرای حکم باشد .'
            USING ERRCODE = 'check_violation';
    END IF;
    SELECT left(btrim(u.UserName), 50) INTO v_user FROM Tbl_Main_DefineUser u
     WHERE u.SQLUserName = session_user::text AND u.Company = p_company;

    CREATE TEMP TABLE IF NOT EXISTS Tmp_Fee_FiatGroupIssue (PersonelCode varchar, Latest integer,
                                                             FiatCode integer, Reason text) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Fee_FiatGroupIssue');
    TRUNCATE Tmp_Fee_FiatGroupIssue;
    -- The persons are locked, so their numbers stay theirs until commit. The number is
    -- dbo.Fun_Fee_NextFiatCode's, one above the decrees and drafts, taken here for all persons at once.
    INSERT INTO Tmp_Fee_FiatGroupIssue
    SELECT r.code, l.Latest, greatest(l.Latest, d.Latest, 0) + 1, NULL
      FROM (SELECT DISTINCT unnest(p_persons) AS code) r
      LEFT JOIN LATERAL (SELECT p.ActivePersonel FROM Tbl_Fee_DefinePersonel p
                          WHERE p.Company = p_company AND p.PersonelCode = r.code FOR UPDATE) p ON true
      LEFT JOIN LATERAL (SELECT max(f.FiatCode) AS Latest FROM Tbl_Fee_FiatMaster f
                          WHERE f.Company = p_company AND f.PersonelCode = r.code) l ON true
      LEFT JOIN LATERAL (SELECT max(f.FiatCode) AS Latest FROM Tbl_Fee_TempFiatMaster f
                          WHERE f.Company = p_company AND f.PersonelCode = r.code) d ON true;
    UPDATE Tmp_Fee_FiatGroupIssue t SET Reason = CASE
        WHEN NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefinePersonel p WHERE p.Company = p_company
                            AND p.PersonelCode = t.PersonelCode) THEN 'پرسنل مورد نظر وجود ندارد.'
        WHEN EXISTS (SELECT 1 FROM Tbl_Fee_DefinePersonel p WHERE p.Company = p_company
                        AND p.PersonelCode = t.PersonelCode AND p.ActivePersonel = 1) THEN 'پرسنل ترک کار کرده است.'
        WHEN t.Latest IS NULL THEN 'برای پرسنل حکمی صادر نشده است.'
        WHEN t.FiatCode > 255 THEN 'برای این پرسنل بیش از ۲۵۵ حکم نمی توان صادر کرد.' END;

    EXECUTE format(
        'INSERT INTO %I (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, EXPDate, EmployeeCode,'
        ' CodeCostCenter, UnitCode, PostCode, ChildNumber, UserName, SumNones, SumFiats, IndexCategory, JobCode,'
        ' RNCostCenter, FiatName, Description, FiatType, NoInsurance, CodeInsurance, CodeArmInsurance,'
        ' PromiseNO, InsuranceNumber, PoorPlacePercent)'
        ' SELECT f.Company, t.FiatCode, f.PersonelCode, $2, $3, $4, f.EmployeeCode, f.CodeCostCenter, f.UnitCode,'
        '        f.PostCode, f.ChildNumber, $5, 0, f.SumFiats, f.IndexCategory, f.JobCode, f.RNCostCenter,'
        '        f.FiatName, f.Description, f.FiatType, f.NoInsurance, f.CodeInsurance, f.CodeArmInsurance,'
        '        f.PromiseNO, f.InsuranceNumber, f.PoorPlacePercent'
        '   FROM Tmp_Fee_FiatGroupIssue t JOIN Tbl_Fee_FiatMaster f ON f.Company = $1'
        '    AND f.PersonelCode = t.PersonelCode AND f.FiatCode = t.Latest WHERE t.Reason IS NULL', v_master)
        USING p_company, p_export, p_execute, p_exp, v_user;
    EXECUTE format(
        'INSERT INTO %I (Company, FiatCode, PersonelCode, BehoofCode, FiatValue)'
        ' SELECT d.Company, t.FiatCode, d.PersonelCode, d.BehoofCode, d.FiatValue'
        '   FROM Tmp_Fee_FiatGroupIssue t JOIN Tbl_Fee_FiatDetail d ON d.Company = $1'
        '    AND d.PersonelCode = t.PersonelCode AND d.FiatCode = t.Latest WHERE t.Reason IS NULL',
        CASE WHEN p_draft THEN 'tbl_fee_tempfiatdetail' ELSE 'tbl_fee_fiatdetail' END) USING p_company;
    EXECUTE format(
        'INSERT INTO %I (Company, PersonelCode, FiatCode, ItemName, Amount, TextValue)'
        ' SELECT i.Company, i.PersonelCode, t.FiatCode, i.ItemName, i.Amount, i.TextValue'
        '   FROM Tmp_Fee_FiatGroupIssue t JOIN Tbl_Fee_FiatItems i ON i.Company = $1'
        '    AND i.PersonelCode = t.PersonelCode AND i.FiatCode = t.Latest WHERE t.Reason IS NULL',
        v_items) USING p_company;
    IF p_amounts IS NOT NULL AND jsonb_array_length(p_amounts) > 0 THEN
        EXECUTE format(
            'INSERT INTO %I (Company, PersonelCode, FiatCode, ItemName, Amount)'
            ' SELECT $1, t.PersonelCode, t.FiatCode, a.itemname, a.amount'
            '   FROM (SELECT DISTINCT ON (x.personelcode, x.itemname) * FROM jsonb_to_recordset($2)'
            '           AS x(personelcode varchar, itemname varchar, amount numeric)) a'
            '   JOIN Tmp_Fee_FiatGroupIssue t ON t.PersonelCode = a.personelcode AND t.Reason IS NULL'
            '  WHERE a.amount IS NOT NULL'
            '    AND a.itemname IN (SELECT c.ItemName FROM dbo.Fun_Fee_ItemColumns($1, ''FiatMaster'') c)'
            ' ON CONFLICT (Company, PersonelCode, FiatCode, ItemName) DO UPDATE SET Amount = EXCLUDED.Amount',
            v_items) USING p_company, p_amounts;
        EXECUTE format(
            'UPDATE %I f SET SumFiats = coalesce((SELECT sum(i.Amount) FROM %I i WHERE i.Company = f.Company'
            '   AND i.PersonelCode = f.PersonelCode AND i.FiatCode = f.FiatCode), 0)'
            '  FROM Tmp_Fee_FiatGroupIssue t WHERE t.Reason IS NULL AND f.Company = $1'
            '    AND f.PersonelCode = t.PersonelCode AND f.FiatCode = t.FiatCode', v_master, v_items)
            USING p_company;
    END IF;
    RETURN QUERY SELECT t.PersonelCode, CASE WHEN t.Reason IS NULL THEN t.FiatCode END, t.Reason
                   FROM Tmp_Fee_FiatGroupIssue t ORDER BY t.PersonelCode;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_FiatGroupIssue(integer, boolean, varchar, varchar, varchar, varchar[], jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_FiatGroupIssue(integer, boolean, varchar, varchar, varchar, varchar[], jsonb)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_FiatGroupIssue IS
    'Issues decrees or drafts for many persons from their latest decrees under right 668, each refused person with its reason. Called by the group issue.';
