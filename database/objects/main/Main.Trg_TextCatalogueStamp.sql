-- Raises the stamp of the interface-text catalogue on every change of its tables. The stamp row changes in
-- the same transaction as the texts, so a reader never sees the new stamp before the new texts.
CREATE OR REPLACE FUNCTION Main.Trg_TextCatalogueStamp()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Main, pg_temp AS $$
BEGIN
    UPDATE Main.Tbl_TextCatalogueStamp SET Stamp = Stamp + 1;
    RETURN NULL;
END $$;

DO $$
DECLARE
    v_table text;
BEGIN
    FOREACH v_table IN ARRAY ARRAY['tbl_main_formsystems', 'tbl_main_formcomponent',
                                   'tbl_main_componentcaption', 'tbl_main_componenthint',
                                   'tbl_main_componentitemcaption'] LOOP
        EXECUTE format('CREATE OR REPLACE TRIGGER Trg_TextCatalogueStamp '
                       'AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON dbo.%I '
                       'FOR EACH STATEMENT EXECUTE FUNCTION Main.Trg_TextCatalogueStamp()', v_table);
        EXECUTE format('COMMENT ON TRIGGER Trg_TextCatalogueStamp ON dbo.%I IS %L', v_table,
                       'Raises the interface-text catalogue stamp, so cached texts are read again.');
    END LOOP;
END $$;

COMMENT ON FUNCTION Main.Trg_TextCatalogueStamp IS
    'Raises Main.Tbl_TextCatalogueStamp. Trigger function on the five interface-text catalogue tables; read by the interface-text cache.';
