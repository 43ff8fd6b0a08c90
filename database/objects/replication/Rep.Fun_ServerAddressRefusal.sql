-- Why a server's address may not be kept, or null: the host is a host name or address and nothing else (no
-- socket folder, "/..." or "@...", which would connect this server's superuser without a password, and no
-- spaces, "=", quotes or commas, which would carry other connection keywords or hosts); the role is never
-- postgres nor a superuser of this server, and where it names a role of this server, one with LOGIN and
-- REPLICATION that is not a superuser (as Rep.SP_OpenReceiver asks of a sending server's own). A row
-- without a host or role is not an address yet.
CREATE OR REPLACE FUNCTION Rep.Fun_ServerAddressRefusal(p_name text, p_user text)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF coalesce(p_name, '') <> '' AND p_name !~ '^[A-Za-z0-9:][A-Za-z0-9.:-]{0,252}$' THEN
        RETURN 'عنوان سرور باید نام یا نشانی میزبان باشد';
    END IF;
    IF coalesce(p_user, '') = '' THEN
        RETURN NULL;
    END IF;
    IF lower(p_user) = 'postgres'
       OR EXISTS (SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = p_user AND r.rolsuper) THEN
        RETURN 'نام کاربر سرور نمی تواند مدیر پایگاه داده باشد';
    END IF;
    IF EXISTS (SELECT 1 FROM pg_catalog.pg_roles r
                WHERE r.rolname = p_user AND NOT (r.rolcanlogin AND r.rolreplication)) THEN
        RETURN format('نقش انتشار "%s" روی این سرور تعریف نشده است', p_user);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Rep.Fun_ServerAddressRefusal(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.Fun_ServerAddressRefusal(text, text) TO tarvanel_user;
COMMENT ON FUNCTION Rep.Fun_ServerAddressRefusal IS
    'Why a host and role may not be a replication server''s address, or null. Called by Rep.Trg_DefineServer_Address and Rep.SP_Subscribe.';
