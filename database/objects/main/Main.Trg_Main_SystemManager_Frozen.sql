-- A code length, plaque style or start date can no longer change once the company has records made under
-- it, and the date basis once it has a fiscal year: the system manager window shows them read-only, and
-- this holds the same for every writer but the installation's own role (upgrades and repairs). A setting
-- still empty may be given a value. Each probe is the window's (TForm_Main_SystemManager's fProbes); a
-- relation a module has not made yet holds no records.
CREATE OR REPLACE FUNCTION Main.Trg_Main_SystemManager_Frozen()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_old constant jsonb := to_jsonb(OLD);
    v_new constant jsonb := to_jsonb(NEW);
    v_probe record;
    v_used boolean;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN NEW;
    END IF;
    FOR v_probe IN
        SELECT p.col, p.rel, p.cond, p.caption
          FROM (VALUES
            ('acclengroup', 'tbl_acc_definegroup', '', 'طول گروه'),
            ('acclentotal', 'tbl_acc_definetotal', '', 'طول کل'),
            ('acclenmoein', 'tbl_acc_definemoein', '', 'طول معين'),
            ('acclenother', 'view_acc_listformal', 'AND StateFormal = 1 AND CodeFormal IS NOT NULL', 'طول کد سایر'),
            ('acclenpersona', 'view_acc_listformal', 'AND StateFormal = 2 AND CodeFormal IS NOT NULL', 'طول کد اشخاص'),
            ('acclencompany', 'view_acc_listformal', 'AND StateFormal = 3 AND CodeFormal IS NOT NULL', 'طول کد شرکت ها'),
            ('acclencostcenter', 'view_acc_listformal', 'AND StateFormal = 4 AND CodeFormal IS NOT NULL', 'طول کد مراکز مسئولیت'),
            ('acclenproject', 'view_acc_listformal', 'AND StateFormal = 5 AND CodeFormal IS NOT NULL', 'طول کد فعالیت'),
            ('acclencredibility', 'view_acc_listformal', 'AND StateFormal = 6 AND CodeFormal IS NOT NULL', 'طول کد اعتبارات اسنادی'),
            ('acclenaccountbank', 'view_acc_listformal', 'AND StateFormal = 7 AND CodeFormal IS NOT NULL', 'طول کد حسابهای بانکی'),
            ('acclenvaluta', 'view_acc_listformal', 'AND StateFormal = 8 AND CodeFormal IS NOT NULL', 'طول کد ارز'),
            ('acclencellar', 'view_acc_listformal', 'AND StateFormal = 9 AND CodeFormal IS NOT NULL', 'طول کد انبار'),
            ('acclenasset', 'view_acc_listformal', 'AND StateFormal = 10 AND CodeFormal IS NOT NULL', 'طول کد اموال و دارایی ثابت'),
            ('acclencash', 'view_acc_listformal', 'AND StateFormal = 11 AND CodeFormal IS NOT NULL', 'طول کد صندوق'),
            ('acclensalgroupobject', 'view_acc_listformal', 'AND StateFormal = 12 AND CodeFormal IS NOT NULL', 'طول کد گروه کالا فروش'),
            ('acclensalgroupcustomer', 'view_acc_listformal', 'AND StateFormal = 13 AND CodeFormal IS NOT NULL', 'طول کد گروه مشتری فروش'),
            ('lang', 'tbl_main_definefiscalyear', '', 'مبناي تاريخي سيستم'),
            ('clrlenkind', 'tbl_clr_definecellarkind', '', 'طول کد نوع'),
            ('clrlencellar', 'tbl_clr_definecellar', '', 'طول کد انبار'),
            ('clrlenobject', 'tbl_clr_defineobject', '', 'طول کد کالا'),
            ('clrlenbarcode', 'tbl_clr_pbarcode', '', 'طول کد بارکد'),
            ('clrindeximwastage', 'tbl_clr_cardexobject', 'AND IsPrice = 1 AND IndexDocument = 1011', 'قيمت گذاري ضايعات'),
            ('sallenservice', 'sal.tbl_defineservice', '', 'طول کد انواع خدمات'),
            ('sallencustomer', 'sal.tbl_definecustomer c',
             'AND EXISTS (SELECT 1 FROM View_Acc_ListFormal f WHERE f.Company = c.Company AND f.RecNo = c.RefFormal AND f.StateFormal = 2)',
             'طول کد مشتری(اشخاص)'),
            ('sallencustomercompany', 'sal.tbl_definecustomer c',
             'AND EXISTS (SELECT 1 FROM View_Acc_ListFormal f WHERE f.Company = c.Company AND f.RecNo = c.RefFormal AND f.StateFormal = 3)',
             'طول کد مشتری(شرکت ها)'),
            ('feelenpersonel', 'tbl_fee_definepersonel', '', 'طول کد پرسنلي'),
            ('assstabilizationdate', 'tbl_ass_headasset', 'AND IndexDocument = 3500', 'تاريخ استقرار'),
            ('asslengedict', 'tbl_ass_defineedict', '', 'طول کد گروه قوانين'),
            ('asslendedict', 'tbl_ass_definedepreciation', '', 'طول کد قوانين استهلاک'),
            ('asslenspecies', 'tbl_ass_speciesasset', '', 'طول کد نوع و گروه دارايي'),
            ('asslenplace', 'tbl_ass_placeasset', '', 'طول کد محل استقرار'),
            ('assstylesecplaque', 'tbl_ass_calcasset', 'AND Ranking > 1', 'روش شماره گذاري پلاک فرعي'),
            ('asscaldepimport', 'tbl_ass_calcasset', 'AND Ranking > 1', 'استهلاک دارايي جديد'),
            ('asslenplaque', 'view_ass_tableasset', '', 'طول پلاک دارايي'),
            ('asslensecplaque', 'view_ass_tableasset', '', 'طول پلاک فرعي'),
            ('assstyleplaque', 'view_ass_tableasset', '', 'روش شماره گذاري پلاک دارايي'),
            ('asscaldepstab', 'view_ass_tableasset', '', 'استهلاک دارايي استقراري')
          ) AS p (col, rel, cond, caption)
         WHERE v_old ? p.col AND v_old ->> p.col IS NOT NULL
           AND (v_new ->> p.col) IS DISTINCT FROM (v_old ->> p.col)
    LOOP
        IF to_regclass(split_part(v_probe.rel, ' ', 1)) IS NULL THEN
            CONTINUE;
        END IF;
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE Company = $1 %s)', v_probe.rel, v_probe.cond)
           INTO v_used USING OLD.Company;
        IF v_used THEN
            RAISE EXCEPTION 'تنظیم «%» پس از ثبت اطلاعات با آن قابل تغییر نیست', v_probe.caption
                USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Main.Trg_Main_SystemManager_Frozen() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Main_SystemManager_Frozen
    BEFORE UPDATE ON Main.Tbl_SystemManager
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_Main_SystemManager_Frozen();

COMMENT ON FUNCTION Main.Trg_Main_SystemManager_Frozen IS
    'Refuses a user role''s change of a code length, plaque style, start date or date basis that records of the company already use. Trigger function of Trg_Main_SystemManager_Frozen.';
COMMENT ON TRIGGER Trg_Main_SystemManager_Frozen ON Main.Tbl_SystemManager IS
    'Holds the settings that records of the company already use (the system manager window shows them read-only).';
