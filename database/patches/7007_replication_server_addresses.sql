-- The servers' addresses (host, port, replication role) are read only by the users of the windows that show
-- or connect to them: users keep every other column of the register (codes, descriptions, marks, key and
-- reference ranges, which the key generator, the numbering and the lists read) and their writes, and read
-- the addresses through Rep.Fun_ServerAddresses. A column added to the register later is granted here
-- again by the patch that adds it.
REVOKE SELECT ON Rep.Tbl_DefineServer FROM tarvanel_user;
DO $$
DECLARE
    v_columns text;
BEGIN
    SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO v_columns
      FROM pg_attribute a
     WHERE a.attrelid = 'rep.tbl_defineserver'::regclass AND a.attnum > 0 AND NOT a.attisdropped
       AND a.attname NOT IN ('servername', 'portno', 'username');
    EXECUTE format('GRANT SELECT (%s) ON Rep.Tbl_DefineServer TO tarvanel_user', v_columns);
END $$;
COMMENT ON COLUMN Rep.Tbl_DefineServer.ServerName IS
    'Host name or socket folder. Not readable by users; Rep.Fun_ServerAddresses gives it to the rights 4009, 4029 and 4039.';
