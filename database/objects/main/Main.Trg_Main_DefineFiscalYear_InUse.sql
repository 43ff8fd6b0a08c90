-- A fiscal year that documents of a module in use name (by the year's start date) stays: the fiscal years
-- window refuses its deletion, and so does the server for every writer but the installation's own role
-- (repairs). A module that is off for the company does not count, as in the window; a company without
-- module switches counts them all. Reads as its owner: documents the user may not read count too.
CREATE OR REPLACE FUNCTION Main.Trg_Main_DefineFiscalYear_InUse()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_switches constant jsonb := (SELECT to_jsonb(s) FROM Main.Tbl_System s WHERE s.Company = OLD.Company);
    v_use record;
    v_used boolean;
    v_table text;
    v_names text := '';
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN OLD;
    END IF;
    FOR v_use IN
        SELECT u.name, u.switch, array_agg(u.tbl ORDER BY u.pos) AS tables
          FROM (VALUES
            (1, 'حسابداري', NULL, 'tbl_acc_headdocumentaccounting'),
            (2, 'فروش و حسابداري فروش', 'showsale', 'sal.tbl_headdocument'),
            (2, 'فروش و حسابداري فروش', 'showsale', 'sal.tbl_storesal'),
            (2, 'فروش و حسابداري فروش', 'showsale', 'sal.tbl_headsaleprice'),
            (2, 'فروش و حسابداري فروش', 'showsale', 'sal.tbl_headcommission'),
            (3, 'حقوق و دستمزد', 'showsalaryfee', 'tbl_fee_monthfee'),
            (4, 'اموال و دارايي ثابت', 'showasset', 'tbl_ass_headmodify'),
            (4, 'اموال و دارايي ثابت', 'showasset', 'tbl_ass_headexport'),
            (4, 'اموال و دارايي ثابت', 'showasset', 'tbl_ass_headasset'),
            (5, 'انبار و حسابداري انبار', 'showcellar', 'tbl_clr_headdocument'),
            (5, 'انبار و حسابداري انبار', 'showcellar', 'tbl_clr_periodinventory'),
            (5, 'انبار و حسابداري انبار', 'showcellar', 'tbl_clr_standardperiod'),
            (5, 'انبار و حسابداري انبار', 'showcellar', 'clr.tbl_headorderbuy'),
            (5, 'انبار و حسابداري انبار', 'showcellar', 'clr.tbl_headweight'),
            (6, 'خزانه داري', 'showexchange', 'tbl_exr_headdocument'),
            (6, 'خزانه داري', 'showexchange', 'tbl_exr_headdocuments'),
            (6, 'خزانه داري', 'showexchange', 'tbl_exr_headinvoice'),
            (6, 'خزانه داري', 'showexchange', 'tbl_exr_headvariance')
          ) AS u (pos, name, switch, tbl)
         WHERE u.switch IS NULL OR v_switches IS NULL OR (v_switches ->> u.switch) = '1'
         GROUP BY u.pos, u.name, u.switch
         ORDER BY u.pos
    LOOP
        v_used := false;
        FOREACH v_table IN ARRAY v_use.tables LOOP
            CONTINUE WHEN to_regclass(v_table) IS NULL;
            EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE Company = $1 AND FiscalYear = $2)',
                           to_regclass(v_table))
               INTO v_used USING OLD.Company, OLD.StartFiscalYear;
            EXIT WHEN v_used;
        END LOOP;
        IF v_used THEN
            v_names := v_names || ' "' || v_use.name || '" ';
        END IF;
    END LOOP;
    IF v_names <> '' THEN
        RAISE EXCEPTION 'سال مالی انتخابی در سیستم(های)%استفاده شده است و قابل حذف نمی باشد', v_names
            USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN OLD;
END $$;
REVOKE ALL ON FUNCTION Main.Trg_Main_DefineFiscalYear_InUse() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Main_DefineFiscalYear_InUse
    BEFORE DELETE ON Tbl_Main_DefineFiscalYear
    FOR EACH ROW EXECUTE FUNCTION Main.Trg_Main_DefineFiscalYear_InUse();

COMMENT ON FUNCTION Main.Trg_Main_DefineFiscalYear_InUse IS
    'Refuses a user role''s deletion of a fiscal year that documents of a module in use name. Trigger function of Trg_Main_DefineFiscalYear_InUse.';
COMMENT ON TRIGGER Trg_Main_DefineFiscalYear_InUse ON Tbl_Main_DefineFiscalYear IS
    'Keeps a fiscal year that documents name (the fiscal years window refuses the same).';
