-- This database's pglogical node, made the first time a two-way publication or subscription needs it.
-- Its name is the database server's system identifier and the database's name, so no two servers of a
-- pair share one; its connection is the server's own socket as the superuser, which only the server's
-- own workers use. Called only by the functions of this folder.
CREATE OR REPLACE FUNCTION Rep.SP_PglogicalNode()
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_name text := format('tv_%s_%s', (SELECT system_identifier FROM pg_control_system()), current_database());
    v_socket text := btrim(split_part(current_setting('unix_socket_directories'), ',', 1));
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_extension WHERE extname = 'pglogical') THEN
        RAISE EXCEPTION '%', 'انتشار دوطرفه روی این سرور راه اندازی نشده است' USING ERRCODE = 'TS003',
            HINT = 'pglogical in shared_preload_libraries, a restart, then tools/replication-setup.sh';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pglogical.local_node) THEN
        PERFORM pglogical.create_node(v_name,
                                      format('host=%s port=%s dbname=%s user=%s', v_socket,
                                             current_setting('port'), current_database(), current_user));
    END IF;
    RETURN v_name;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_PglogicalNode() FROM PUBLIC;
COMMENT ON FUNCTION Rep.SP_PglogicalNode IS
    'Makes this database''s pglogical node if it has none. Called by the two-way functions.';
