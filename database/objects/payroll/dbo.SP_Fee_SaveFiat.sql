-- Saves a decree (p_draft false) or draft with its information values, item amounts and housing-loan
-- exemption months, in the caller's one transaction; every rule of the decree window holds here for every
-- writer. p_fiat null makes a new one (right 668) numbered by dbo.Fun_Fee_NextFiatCode; else it edits that
-- one (669), as its window read it: p_master's "recordversion" is the version of 'fee.decree' ('fee.draft')
-- it read (Main.Fun_RecordVersion), refused when the decree changed since. A frozen decree (dbo.Fun_Fee_FiatUse) keeps its dates, employment type, cost centre, unit,
-- post, children, regions exemption, item amounts and exemption months; a decree issued from a draft is not edited here. An
-- edit keeps each column p_master does not name (a column named with null is cleared). The checks: the three
-- dates valid, issue and execution not before the person's start of work, validity not before either; an
-- employment type and, unless exempt, an insurance; a regions exemption of 0 to 100; a unit that is a unit
-- and a post that is a post of the company's chart and a cost centre of the company (each locked FOR KEY
-- SHARE, so its delete waits and then refuses); the decree's items and information items only; exemption
-- months inside the decree's months; at most 255 decrees a person. One that may change and names no cost
-- centre takes the person's file's. The person's row is locked first.
-- SumFiats is the sum of the stored amounts and SumNones of the exemption months; the issuer is the session's user.
-- Returns the number.
--   p_master: {exportdate, executedate, expdate, employeecode, rncostcenter, unitcode, postcode,
--              childnumber, indexcategory, jobcode, fiatname, description, fiattype, noinsurance,
--              codeinsurance, codearminsurance, promiseno, insurancenumber, poorplacepercent}
--   p_details: [{behoofcode, fiatvalue}], information items only (an empty value or "-1" keeps the
--              stored one)
--   p_items: [{itemname, amount}], the decree's item names only (dbo.Fun_Fee_ItemColumns)
--   p_exemptions: [{year_month, price}], months from the execution month to the validity month
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveFiat(p_company integer, p_draft boolean, p_person varchar,
                                               p_fiat integer, p_master jsonb, p_details jsonb,
                                               p_items jsonb, p_exemptions jsonb)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    m record;
    v_old record;
    v_work varchar;
    v_fiat integer := p_fiat;
    v_use text;
    v_frozen boolean := false;
    v_moved boolean;
    v_bad text;
    v_user varchar;
    v_cost varchar;
BEGIN
    PERFORM Main.Fun_RequireRight(p_company, CASE WHEN p_fiat IS NULL THEN 668 ELSE 669 END);
    SELECT WorkStart INTO v_work FROM Tbl_Fee_DefinePersonel
     WHERE Company = p_company AND PersonelCode = p_person FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'پرسنل مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_fiat IS NOT NULL THEN
        IF p_draft THEN
            SELECT * INTO v_old FROM Tbl_Fee_TempFiatMaster
             WHERE Company = p_company AND PersonelCode = p_person AND FiatCode = v_fiat FOR UPDATE;
        ELSE
            SELECT * INTO v_old FROM Tbl_Fee_FiatMaster
             WHERE Company = p_company AND PersonelCode = p_person AND FiatCode = v_fiat FOR UPDATE;
        END IF;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'حکم مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
        -- The decree as its window read it (its amounts and months are replaced whole), or nothing.
        IF p_draft THEN
            PERFORM Main.SP_CheckRecordVersion('fee.draft', p_company, ARRAY[p_person, v_fiat::text],
                                               (p_master ->> 'recordversion')::bigint);
        ELSE
            PERFORM Main.SP_CheckRecordVersion('fee.decree', p_company, ARRAY[p_person, v_fiat::text],
                                               (p_master ->> 'recordversion')::bigint);
        END IF;
        IF NOT p_draft AND EXISTS (SELECT 1 FROM Tbl_Fee_TempFiatMaster WHERE Company = p_company
                                      AND PersonelCode = p_person AND FiatCode = v_fiat) THEN
            RAISE EXCEPTION 'این حکم از تایید پیش نویس صادر شده است و ویرایش آن از پیش نویس انجام می شود.'
                USING ERRCODE = 'check_violation';
        END IF;
        v_use := dbo.Fun_Fee_FiatUse(p_company, p_draft, p_person, v_fiat);
        v_frozen := v_use IS NOT NULL;
    END IF;
    -- An edit keeps every column its save does not name (a writer that knows fewer columns than the row
    -- holds empties none of them); a column named with null is cleared.
    SELECT * INTO m FROM jsonb_to_record(CASE WHEN p_fiat IS NULL THEN '{}'::jsonb ELSE to_jsonb(v_old) END
                                         || coalesce(p_master, '{}')) AS x(
        exportdate text, executedate text, expdate text, employeecode integer, rncostcenter integer,
        unitcode integer, postcode integer, childnumber integer, indexcategory integer, jobcode text,
        fiatname text, description text, fiattype integer, noinsurance integer, codeinsurance integer,
        codearminsurance integer, promiseno text, insurancenumber text, poorplacepercent numeric);

    IF v_frozen THEN
        IF (m.exportdate, m.executedate, m.expdate, m.employeecode, coalesce(m.childnumber, 0))
               IS DISTINCT FROM (v_old.ExportDate, v_old.ExecuteDate, v_old.EXPDate, v_old.EmployeeCode,
                                 v_old.ChildNumber::integer)
           OR (m.rncostcenter, m.unitcode, m.postcode, round(coalesce(m.poorplacepercent, 0), 2))
               IS DISTINCT FROM (v_old.RNCostCenter, v_old.UnitCode, v_old.PostCode, v_old.PoorPlacePercent) THEN
            RAISE EXCEPTION '%', v_use USING ERRCODE = 'check_violation';
        END IF;
        -- Nor do its amounts move: each item as stored, an item not stored as 0.
        EXECUTE format(
            'SELECT EXISTS (SELECT 1 FROM (SELECT ItemName, Amount FROM %I WHERE Company = $1 AND PersonelCode = $2'
            ' AND FiatCode = $3) o FULL JOIN jsonb_to_recordset($4) AS i(itemname varchar, amount numeric)'
            ' ON i.itemname = o.ItemName WHERE coalesce(o.Amount, 0) <> coalesce(i.amount, 0))',
            CASE WHEN p_draft THEN 'tbl_fee_tempfiatitems' ELSE 'tbl_fee_fiatitems' END)
        INTO v_moved USING p_company, p_person, v_fiat, coalesce(p_items, '[]');
        -- Nor its housing-loan exemption months.
        SELECT v_moved OR EXISTS (SELECT 1 FROM (SELECT x.Year_Month, x.Price FROM Tbl_Fee_FiatDetail_Exemtion x
                                        WHERE x.Company = p_company AND x.Draft = CASE WHEN p_draft THEN 1 ELSE 0 END
                                          AND x.PersonelCode = p_person AND x.FiatCode = v_fiat) o
                         FULL JOIN jsonb_to_recordset(coalesce(p_exemptions, '[]')) AS e(year_month varchar, price numeric)
                           ON e.year_month = o.Year_Month
                        WHERE o.Year_Month IS NULL OR e.year_month IS NULL OR coalesce(o.Price, 0) <> coalesce(e.price, 0))
          INTO v_moved;
        IF v_moved THEN
            RAISE EXCEPTION '%', v_use USING ERRCODE = 'check_violation';
        END IF;
    ELSE
        IF nullif(btrim(m.exportdate), '') IS NULL OR m.exportdate = '    /  /  ' THEN
            RAISE EXCEPTION 'لطفا تاریخ صدور حکم  را وارد کنيد.' USING ERRCODE = 'check_violation';
        ELSIF NOT dbo.Fun_Main_ValidSolarDate(m.exportdate) THEN
            RAISE EXCEPTION 'تاریخ صدور حکم نامعتبر می باشد .' USING ERRCODE = 'check_violation';
        ELSIF nullif(btrim(m.executedate), '') IS NULL OR m.executedate = '    /  /  ' THEN
            RAISE EXCEPTION 'لطفا تاریخ اجرای حکم  را وارد کنيد.' USING ERRCODE = 'check_violation';
        ELSIF NOT dbo.Fun_Main_ValidSolarDate(m.executedate) THEN
            RAISE EXCEPTION 'تاریخ اجرای حکم نامعتبر می باشد .' USING ERRCODE = 'check_violation';
        ELSIF nullif(btrim(m.expdate), '') IS NULL OR m.expdate = '    /  /  ' THEN
            RAISE EXCEPTION 'لطفا تاریخ اعتبار حکم  را وارد کنيد.' USING ERRCODE = 'check_violation';
        ELSIF NOT dbo.Fun_Main_ValidSolarDate(m.expdate) THEN
            RAISE EXCEPTION 'تاریخ اعتبار حکم نامعتبر می باشد .' USING ERRCODE = 'check_violation';
        ELSIF dbo.Fun_Main_ValidSolarDate(v_work) AND m.exportdate < v_work THEN
            RAISE EXCEPTION 'تاریخ صدور حکم نمیتواند قبل از تاریخ شروع بکار پرسنل باشد .'
                USING ERRCODE = 'check_violation';
        ELSIF dbo.Fun_Main_ValidSolarDate(v_work) AND m.executedate < v_work THEN
            RAISE EXCEPTION 'تاریخ اجرای حکم نمیتواند قبل از تاریخ شروع بکار پرسنل باشد .'
                USING ERRCODE = 'check_violation';
        ELSIF m.expdate < m.exportdate OR m.expdate < m.executedate THEN
            RAISE EXCEPTION 'تاریخ اعتبار حکم نمیتواند قبل از تاریخ صدور یا اجرای حکم باشد .'
                USING ERRCODE = 'check_violation';
        END IF;
    END IF;
    IF m.employeecode IS NULL OR NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineEmployeeType
                                              WHERE Company = p_company AND EmployeeCode = m.employeecode) THEN
        RAISE EXCEPTION 'لطفا نوع استخدامی  را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(m.poorplacepercent, 0) NOT BETWEEN 0 AND 100 THEN
        RAISE EXCEPTION 'درصد معافيت باید بین ۰ و ۱۰۰ باشد.' USING ERRCODE = 'check_violation';
    END IF;
    IF coalesce(m.noinsurance, 0) = 0 AND (m.codeinsurance IS NULL OR NOT EXISTS (
           SELECT 1 FROM Tbl_Fee_DefineInsurance WHERE Company = p_company AND CodeInsurance = m.codeinsurance)) THEN
        RAISE EXCEPTION 'لطفا نام بیمه  را وارد کنيد.' USING ERRCODE = 'check_violation';
    END IF;
    -- The unit is a unit and the post a post of the company's chart; locking them keeps a delete of the
    -- node waiting until this save is done.
    IF m.unitcode IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_Organization WHERE Company = p_company
                                                 AND Parent = m.unitcode AND Flag = 0 FOR KEY SHARE) THEN
        RAISE EXCEPTION 'واحد سازمانی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF m.postcode IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Tbl_Fee_Organization WHERE Company = p_company
                                                 AND Parent = m.postcode AND Flag = 1 FOR KEY SHARE) THEN
        RAISE EXCEPTION 'پست سازمانی معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
    END IF;
    -- A decree that may change and names no cost centre takes the one the person's file gives at its
    -- execution, whoever writes it.
    IF NOT v_frozen AND m.rncostcenter IS NULL THEN
        m.rncostcenter := dbo.Fun_Fee_FileCostCenter(p_company, p_person, m.executedate);
    END IF;
    IF m.rncostcenter IS NOT NULL THEN
        SELECT CodeCostCenter INTO v_cost FROM Tbl_Acc_DefineCostCenter
         WHERE Company = p_company AND RecNo = m.rncostcenter FOR KEY SHARE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'مرکز هزینه معتبر نیست.' USING ERRCODE = 'foreign_key_violation';
        END IF;
    END IF;
    SELECT i.value ->> 'itemname' INTO v_bad
      FROM jsonb_array_elements(coalesce(p_items, '[]')) i
     WHERE (i.value ->> 'itemname') NOT IN (SELECT c.ItemName FROM dbo.Fun_Fee_ItemColumns(p_company, 'FiatMaster') c)
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'عامل % از عوامل حکم نیست.', v_bad USING ERRCODE = 'check_violation';
    END IF;
    -- Information values only of the company's information items.
    SELECT d.value ->> 'behoofcode' INTO v_bad
      FROM jsonb_array_elements(coalesce(p_details, '[]')) d
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_BehoofMaster b WHERE b.Company = p_company
                          AND b.BehoofCode::text = d.value ->> 'behoofcode' AND b.BehoofTypeIndex = 0
                          AND b.AgentTypeIndex = 2)
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'عامل % از عوامل اطلاعاتی حکم نیست.', v_bad USING ERRCODE = 'check_violation';
    END IF;
    SELECT e.value ->> 'year_month' INTO v_bad
      FROM jsonb_array_elements(coalesce(p_exemptions, '[]')) e
     WHERE (e.value ->> 'year_month') !~ '^[0-9]{4}/(0[1-9]|1[0-2])$'
        OR (e.value ->> 'year_month') < left(m.executedate, 7) OR (e.value ->> 'year_month') > left(m.expdate, 7)
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'ماه % در دوره اعتبار حکم نیست.', v_bad USING ERRCODE = 'check_violation';
    END IF;

    SELECT left(btrim(u.UserName), 50) INTO v_user FROM Tbl_Main_DefineUser u
     WHERE u.SQLUserName = session_user::text AND u.Company = p_company;
    IF v_fiat IS NULL THEN
        v_fiat := dbo.Fun_Fee_NextFiatCode(p_company, p_person);
        IF v_fiat > 255 THEN
            RAISE EXCEPTION 'برای این پرسنل بیش از ۲۵۵ حکم نمی توان صادر کرد.' USING ERRCODE = 'check_violation';
        END IF;
    END IF;

    -- One statement for either table: the row is replaced whole.
    EXECUTE format(
        'INSERT INTO %I (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, EXPDate, EmployeeCode,'
        ' CodeCostCenter, UnitCode, PostCode, ChildNumber, UserName, SumNones, SumFiats, IndexCategory,'
        ' JobCode, RNCostCenter, FiatName, Description, FiatType, NoInsurance, CodeInsurance,'
        ' CodeArmInsurance, PromiseNO, InsuranceNumber, PoorPlacePercent)'
        ' VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, 0, 0, $13, $14, $15, $16, $17, $18, $19,'
        ' $20, $21, $22, $23, $24)'
        ' ON CONFLICT (Company, PersonelCode, FiatCode) DO UPDATE SET ExportDate = EXCLUDED.ExportDate,'
        ' ExecuteDate = EXCLUDED.ExecuteDate, EXPDate = EXCLUDED.EXPDate, EmployeeCode = EXCLUDED.EmployeeCode,'
        ' CodeCostCenter = EXCLUDED.CodeCostCenter, UnitCode = EXCLUDED.UnitCode, PostCode = EXCLUDED.PostCode,'
        ' ChildNumber = EXCLUDED.ChildNumber, UserName = EXCLUDED.UserName,'
        ' IndexCategory = EXCLUDED.IndexCategory, JobCode = EXCLUDED.JobCode,'
        ' RNCostCenter = EXCLUDED.RNCostCenter, FiatName = EXCLUDED.FiatName,'
        ' Description = EXCLUDED.Description, FiatType = EXCLUDED.FiatType,'
        ' NoInsurance = EXCLUDED.NoInsurance, CodeInsurance = EXCLUDED.CodeInsurance,'
        ' CodeArmInsurance = EXCLUDED.CodeArmInsurance, PromiseNO = EXCLUDED.PromiseNO,'
        ' InsuranceNumber = EXCLUDED.InsuranceNumber, PoorPlacePercent = EXCLUDED.PoorPlacePercent',
        CASE WHEN p_draft THEN 'tbl_fee_tempfiatmaster' ELSE 'tbl_fee_fiatmaster' END)
    USING p_company, v_fiat, p_person, m.exportdate, m.executedate, m.expdate, m.employeecode, v_cost,
          m.unitcode, m.postcode, coalesce(m.childnumber, 0), v_user,
          CASE WHEN m.indexcategory BETWEEN 0 AND 18 THEN m.indexcategory ELSE 0 END, m.jobcode,
          m.rncostcenter, m.fiatname, m.description, coalesce(m.fiattype, 0), coalesce(m.noinsurance, 0),
          CASE WHEN coalesce(m.noinsurance, 0) = 1 THEN 0 ELSE m.codeinsurance END,
          CASE WHEN coalesce(m.noinsurance, 0) = 1 THEN 0 ELSE coalesce(m.codearminsurance, 0) END,
          CASE WHEN coalesce(m.noinsurance, 0) = 1 THEN '0' ELSE coalesce(m.promiseno, '0') END,
          CASE WHEN coalesce(m.noinsurance, 0) = 1 THEN NULL ELSE nullif(btrim(m.insurancenumber), '') END,
          round(coalesce(m.poorplacepercent, 0), 2);

    PERFORM dbo.SP_Fee_KeepFiatRows(p_company, p_draft, p_person, v_fiat, p_details, p_items, p_exemptions);
    RETURN v_fiat;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveFiat(integer, boolean, varchar, integer, jsonb, jsonb, jsonb, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveFiat(integer, boolean, varchar, integer, jsonb, jsonb, jsonb, jsonb)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveFiat IS
    'Saves a decree or draft with its information values, amounts and exemption months under rights 668/669. Called by the decree window.';
