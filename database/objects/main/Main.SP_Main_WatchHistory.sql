-- Puts the history trigger on every watched table that exists; a module that creates one of them later
-- calls it again, and the patch runner does after every run that changed anything. The trigger gets the
-- table's key columns as its arguments, so that no statement reads the catalogue for them.
CREATE OR REPLACE FUNCTION Main.SP_Main_WatchHistory()
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    t regclass;
    v_keys text;
BEGIN
    FOR t IN SELECT to_regclass(n) FROM unnest(ARRAY[
                 'dbo.Tbl_Acc_DefineAccountBank', 'dbo.Tbl_Acc_DetailDocumentAccounting',
                 'dbo.Tbl_Acc_HeadDocumentAccounting', 'dbo.Tbl_Acc_DefineCompany', 'dbo.Tbl_Acc_DefineGroup',
                 'dbo.Tbl_Acc_DefineMoein', 'dbo.Tbl_Acc_DefinePersona', 'dbo.Tbl_Acc_DefineTotal',
                 'dbo.Tbl_Acc_DefineValuta', 'dbo.Tbl_Acc_DefineCostCenter', 'dbo.Tbl_Acc_DefineProject',
                 'dbo.Tbl_Clr_HeadDocument', 'dbo.Tbl_Clr_DetailDocument', 'sal.Tbl_DetailDocument',
                 'sal.Tbl_HeadDocument', 'sal.Tbl_HeadSalePrice', 'sal.Tbl_DetailSalePrice',
                 'dbo.Tbl_Exr_HeadDocument', 'dbo.Tbl_Exr_DetailDocument',
                 'dbo.Tbl_Ass_HeadAsset', 'dbo.Tbl_Ass_DetailAsset', 'dbo.Tbl_Fee_BehoofDetail']) AS n
              WHERE to_regclass(n) IS NOT NULL
    LOOP
        -- One trigger a statement, not a row: a statement of many rows records them in one insert. A change
        -- sees its rows before and after, to keep the columns it changed.
        SELECT string_agg(quote_literal(a.attname), ', ' ORDER BY k.n) INTO v_keys
          FROM pg_index i
         CROSS JOIN unnest(i.indkey::int2[]) WITH ORDINALITY k(attnum, n)
          JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum
         WHERE i.indrelid = t AND i.indisprimary;
        v_keys := coalesce(v_keys, '');
        EXECUTE format('DROP TRIGGER IF EXISTS Trg_HistoryLogMaker ON %s', t);
        EXECUTE format('CREATE OR REPLACE TRIGGER Trg_HistoryLogMaker_Insert AFTER INSERT ON %s '
                       'REFERENCING NEW TABLE AS Main_History_New '
                       'FOR EACH STATEMENT EXECUTE FUNCTION Main.Trg_Main_HistoryLogMaker(%s)', t, v_keys);
        EXECUTE format('CREATE OR REPLACE TRIGGER Trg_HistoryLogMaker_Update AFTER UPDATE ON %s '
                       'REFERENCING OLD TABLE AS Main_History_Old NEW TABLE AS Main_History_New '
                       'FOR EACH STATEMENT EXECUTE FUNCTION Main.Trg_Main_HistoryLogMaker(%s)', t, v_keys);
        EXECUTE format('CREATE OR REPLACE TRIGGER Trg_HistoryLogMaker_Delete AFTER DELETE ON %s '
                       'REFERENCING OLD TABLE AS Main_History_Old '
                       'FOR EACH STATEMENT EXECUTE FUNCTION Main.Trg_Main_HistoryLogMaker(%s)', t, v_keys);
        EXECUTE format('COMMENT ON TRIGGER Trg_HistoryLogMaker_Insert ON %s IS %L', t,
                       'Records the inserted rows in the row history (Main.Trg_Main_HistoryLogMaker).');
        EXECUTE format('COMMENT ON TRIGGER Trg_HistoryLogMaker_Update ON %s IS %L', t,
                       'Records the changed rows in the row history (Main.Trg_Main_HistoryLogMaker).');
        EXECUTE format('COMMENT ON TRIGGER Trg_HistoryLogMaker_Delete ON %s IS %L', t,
                       'Records the deleted rows in the row history (Main.Trg_Main_HistoryLogMaker).');
    END LOOP;
END $$;

COMMENT ON FUNCTION Main.SP_Main_WatchHistory IS
    'Puts the row history trigger on every watched table that exists. Called when the history trigger is installed and by the patches of modules that create watched tables.';
