-- Copies one level of the accounting chart of the company into the budget chart, in the caller's one
-- transaction: the rows whose code the budget table lacks are added with new keys, the others are left as
-- they are, so a second run adds nothing. The result lists the rows it refused, with the reason: a code
-- whose length is not the budget's for the level (both lengths named), a general or subsidiary account whose parent the budget
-- lacks, an empty title, a title the level (groups, general accounts) or any detail kind already has. The
-- level is a kind word, quoted or not: Group, Total, Moein, Other, Credibility, Project, CostCenter,
-- Valuta. The budget period does not change what is copied (the chart has none). Runs with the caller's
-- rights: the table rights and the company's rows hold as for the windows.
DROP FUNCTION IF EXISTS dbo.SP_Bud_ImportCodingDataFromAcc(integer, integer, text);
CREATE OR REPLACE FUNCTION dbo.SP_Bud_ImportCodingDataFromAcc(p_company integer, p_period integer, p_kind text)
RETURNS TABLE (Code varchar, Name varchar, Reason varchar)
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kind text := lower(btrim(coalesce(p_kind, ''), ''' '));
    v_spec record;
    v_row record;
    v_length integer;
    v_key integer;
    v_reason text;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    SELECT * INTO v_spec FROM (VALUES
        ('group', 'tbl_acc_definegroup', 'tbl_bud_definegroup', 'codegroup', 'namegroup', 'budlengroup',
         'Tbl_Bud_DefineGroup', 0,
         'INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup, NameGroupEN, TypeAccount)'
         ' SELECT $1, Company, CodeGroup, btrim(NameGroup), NameGroupEN, TypeAccount FROM Tbl_Acc_DefineGroup'
         ' WHERE Company = $2 AND RecNo = $3'),
        ('total', 'tbl_acc_definetotal', 'tbl_bud_definetotal', 'codetotal', 'nametotal', 'budlentotal',
         'Tbl_Bud_DefineTotal', 0,
         'INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, NameTotalEN, EssenceAccount,'
         ' Active, IsCash, RefGroup) SELECT $1, a.Company, a.CodeTotal, btrim(a.NameTotal), a.NameTotalEN,'
         ' a.EssenceAccount, a.Active, 0, $4 FROM Tbl_Acc_DefineTotal a WHERE a.Company = $2 AND a.RecNo = $3'),
        ('moein', 'tbl_acc_definemoein', 'tbl_bud_definemoein', 'codemoein', 'namemoein', 'budlenmoein',
         'Tbl_Bud_DefineMoein', 0,
         'INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, NameMoeinEN, EssenceAccount,'
         ' Active, IsDetection, IndexCash, MoeinType, Formal, RefTotal) SELECT $1, a.Company, a.CodeMoein,'
         ' btrim(a.NameMoein), a.NameMoeinEN, a.EssenceAccount, a.Active, a.IsDetection,'
         ' CASE WHEN a.IndexCash IN (1, 2) THEN a.IndexCash ELSE 1 END, LEAST(GREATEST(a.MoeinType, 0), 4),'
         ' coalesce(a.Formal, ''''), $4 FROM Tbl_Acc_DefineMoein a WHERE a.Company = $2 AND a.RecNo = $3'),
        ('other', 'tbl_acc_defineother', 'tbl_bud_defineother', 'codeother', 'nameother', 'budlenother',
         'View_Bud_ListFormal', 1,
         'INSERT INTO Tbl_Bud_DefineOther (RecNo, Company, CodeOther, NameOther, NameOtherEN, Active)'
         ' SELECT $1, Company, CodeOther, btrim(NameOther), left(NameOtherEN, 50), Active FROM Tbl_Acc_DefineOther'
         ' WHERE Company = $2 AND RecNo = $3'),
        ('credibility', 'tbl_acc_definecredibility', 'tbl_bud_definecredibility', 'codecredibility',
         'namecredibility', 'budlencredibility', 'View_Bud_ListFormal', 6,
         'INSERT INTO Tbl_Bud_DefineCredibility (RecNo, Company, CodeCredibility, NameCredibility,'
         ' NameCredibilityEN, Active) SELECT $1, Company, CodeCredibility, btrim(NameCredibility),'
         ' NameCredibilityEN, Active FROM Tbl_Acc_DefineCredibility WHERE Company = $2 AND RecNo = $3'),
        ('project', 'tbl_acc_defineproject', 'tbl_bud_defineproject', 'codeproject', 'nameproject',
         'budlenproject', 'View_Bud_ListFormal', 5,
         'INSERT INTO Tbl_Bud_DefineProject (RecNo, Company, CodeProject, NameProject, NameLatin, RNGroupFormal,'
         ' Active) SELECT $1, Company, CodeProject, btrim(NameProject), NameLatin, coalesce(RNGroupFormal, 0),'
         ' Active FROM Tbl_Acc_DefineProject WHERE Company = $2 AND RecNo = $3'),
        ('costcenter', 'tbl_acc_definecostcenter', 'tbl_bud_definecostcenter', 'codecostcenter',
         'namecostcenter', 'budlencostcenter', 'View_Bud_ListFormal', 4,
         'INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter, NameCostCenterEN,'
         ' IndexTypeCostCenter, IndexTypeTask, RNGroupFormal, Active) SELECT $1, Company, CodeCostCenter,'
         ' btrim(NameCostCenter), NameCostCenterEN, IndexTypeCostCenter, IndexTypeTask, coalesce(RNGroupFormal, 0),'
         ' Active FROM Tbl_Acc_DefineCostCenter WHERE Company = $2 AND RecNo = $3'),
        ('valuta', 'tbl_acc_definevaluta', 'tbl_bud_definevaluta', 'codeformal', 'namevaluta', 'budlenvaluta',
         'View_Bud_ListFormal', 8,
         'INSERT INTO Tbl_Bud_DefineValuta (RecNo, Company, CodeFormal, CodeValuta, NameValuta, NameLatin, Country,'
         ' Alpha, Active, DefaultValue) SELECT $1, Company, CodeFormal, CodeValuta, btrim(NameValuta), NameLatin,'
         ' Country, Alpha, Active, CASE WHEN EXISTS (SELECT 1 FROM Tbl_Bud_DefineValuta d WHERE d.Company = $2'
         ' AND d.DefaultValue = 1) THEN 0 ELSE DefaultValue END FROM Tbl_Acc_DefineValuta WHERE Company = $2'
         ' AND RecNo = $3')
    ) AS s(word, acc, bud, code, name, len, keytable, formal, copy)
     WHERE s.word = v_kind;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'کپی "%" از حسابداری در بودجه ممکن نیست', p_kind USING ERRCODE = 'invalid_parameter_value';
    END IF;
    EXECUTE format('SELECT coalesce(%I, 0) FROM Main.Tbl_SystemManager WHERE Company = $1', v_spec.len)
       INTO v_length USING p_company;
    v_length := coalesce(v_length, 0);

    FOR v_row IN EXECUTE format(
        'SELECT a.RecNo, a.%1$I::varchar AS code, btrim(coalesce(a.%2$I, ''''))::varchar AS name, %3$s AS parent'
        '  FROM %4$I a WHERE a.Company = $1 AND a.%1$I IS NOT NULL'
        '   AND NOT EXISTS (SELECT 1 FROM %5$I b WHERE b.Company = a.Company AND b.%1$I = a.%1$I)'
        ' ORDER BY a.%1$I',
        v_spec.code, v_spec.name,
        CASE v_kind
            WHEN 'total' THEN '(SELECT b.RecNo FROM Tbl_Acc_DefineGroup g JOIN Tbl_Bud_DefineGroup b'
                              ' ON b.Company = g.Company AND b.CodeGroup = g.CodeGroup'
                              ' WHERE g.Company = a.Company AND g.RecNo = a.RefGroup)'
            WHEN 'moein' THEN '(SELECT b.RecNo FROM Tbl_Acc_DefineTotal t JOIN Tbl_Bud_DefineTotal b'
                              ' ON b.Company = t.Company AND b.CodeTotal = t.CodeTotal'
                              ' WHERE t.Company = a.Company AND t.RecNo = a.RefTotal)'
            ELSE 'NULL::integer' END,
        v_spec.acc, v_spec.bud) USING p_company
    LOOP
        v_reason := CASE
            WHEN v_length > 0 AND length(v_row.code) <> v_length
                THEN format('طول کد با طول کد بودجه یکسان نیست (کد %s رقمی، بودجه %s رقمی)', length(v_row.code),
                            v_length)
            WHEN v_kind IN ('total', 'moein') AND v_row.parent IS NULL
                THEN CASE v_kind WHEN 'total' THEN 'گروه آن در بودجه تعریف نشده است'
                                 ELSE 'حساب کل آن در بودجه تعریف نشده است' END
            WHEN v_row.name = '' AND v_kind <> 'valuta' THEN 'عنوان وارد نشده است'
            WHEN v_kind = 'group' AND EXISTS (SELECT 1 FROM Tbl_Bud_DefineGroup g
                                               WHERE g.Company = p_company AND g.NameGroup = v_row.name)
                THEN 'عنوان قبلا در سیستم وارد شده'
            WHEN v_kind = 'total' AND EXISTS (SELECT 1 FROM Tbl_Bud_DefineTotal t
                                               WHERE t.Company = p_company AND t.NameTotal = v_row.name)
                THEN 'عنوان قبلا در سیستم وارد شده'
            WHEN v_spec.formal > 0 AND v_row.name <> ''
                 AND EXISTS (SELECT 1 FROM Tbl_Bud_FormalKey k WHERE k.Company = p_company
                                AND k.NameKey = regexp_replace(v_row.name, '\s', '', 'g'))
                THEN 'عنوان قبلا در سیستم وارد شده'
            END;
        IF v_reason IS NOT NULL THEN
            Code := v_row.code;
            Name := v_row.name;
            Reason := v_reason;
            RETURN NEXT;
            CONTINUE;
        END IF;
        v_key := Main.SP_GeneratePK(p_company, 'dbo', v_spec.keytable);
        EXECUTE v_spec.copy USING v_key, p_company, v_row.RecNo, v_row.parent;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_ImportCodingDataFromAcc(integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_ImportCodingDataFromAcc(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_ImportCodingDataFromAcc IS
    'Copies one level of the accounting chart into the budget chart, idempotent, returning the refused rows. Called by the budget coding windows when their table is empty (TForm_Bud_Main.pImportFromAcc).';
