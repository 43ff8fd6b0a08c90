-- Publications carry inserts, updates and deletes only: a truncation of a sending server's table would
-- empty the receiving server's table of every company, and the receiver's kept figures of it would not
-- follow (each server keeps its own). The installed ones are changed as they stand.
DO $$
DECLARE
    v_name text;
BEGIN
    FOR v_name IN SELECT p.pubname FROM pg_publication p
                   WHERE p.pubtruncate AND p.pubowner = (SELECT r.oid FROM pg_roles r WHERE r.rolname = current_user)
                     AND p.pubname ~ '^tv_c[0-9]+_p[0-9]+$' LOOP
        EXECUTE format('ALTER PUBLICATION %I SET (publish = %L)', v_name, 'insert, update, delete');
    END LOOP;
END $$;
