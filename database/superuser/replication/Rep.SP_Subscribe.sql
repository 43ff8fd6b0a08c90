-- On the receiving server: the subscription of a sender row (right 8014), to the sending server's slot
-- made for this server (Rep.SP_OpenReceiver there). The connection names the sending server's host, port,
-- database and replication role from the register, a host name or address and a replication role only
-- (Rep.Fun_ServerAddressRefusal); its password comes from this database server's password file, never
-- from a table. With p_copy the tables are first copied whole, which needs them empty
-- here. A failing change is tried again and again until it is skipped or mended (the log window shows it
-- and can skip it); nothing disables the subscription but the user: a lost connection or a sending server
-- that restarted is no error of a change, and the worker starts again by itself.
-- A two-way sender row's subscription is pglogical's: it takes only the sender's own changes (nothing it
-- received, so nothing made here comes back), and of two changes of one row the later wins (the servers'
-- pglogical.conflict_resolution). It never copies first: pglogical's copy into a table that has rows
-- fails and still reports the table ready, so the comparison's mending brings the two sides level.
CREATE OR REPLACE FUNCTION Rep.SP_Subscribe(p_recno integer, p_copy boolean DEFAULT false,
                                            p_enabled boolean DEFAULT true)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row Rep.Tbl_ServerSender%ROWTYPE;
    v_sender Rep.Tbl_DefineServer%ROWTYPE;
    v_self smallint;
    v_name text;
    v_conninfo text;
    v_refusal text;
BEGIN
    SELECT * INTO v_row FROM Rep.Tbl_ServerSender s WHERE s.RecNo = p_recno
       AND s.Company = Rep.Fun_CallerCompany(8014, s.Company);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'فرستنده یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    SELECT s.ServerCode INTO v_self FROM Rep.Tbl_DefineServer s WHERE s.Company = v_row.Company AND s.Self = 1;
    IF v_self IS NULL THEN
        RAISE EXCEPTION '%', 'سرور جاری را معرفی کنید.' USING ERRCODE = 'TS003';
    END IF;
    SELECT * INTO v_sender FROM Rep.Tbl_DefineServer s WHERE s.Company = v_row.Company AND s.ServerCode = v_row.ServerCode;
    IF v_sender.Self = 1 THEN
        RAISE EXCEPTION '%', 'سرور فرستنده همان سرور جاری است' USING ERRCODE = 'TS003';
    END IF;
    IF coalesce(v_sender.ServerName, '') = '' OR coalesce(v_sender.UserName, '') = '' THEN
        RAISE EXCEPTION '%', 'عنوان سرور و نام کاربر سرور فرستنده را وارد کنید' USING ERRCODE = 'TS003';
    END IF;
    -- Asked again here, of a row however it was written: the connection is this server's superuser's.
    v_refusal := Rep.Fun_ServerAddressRefusal(v_sender.ServerName, v_sender.UserName);
    IF v_refusal IS NOT NULL THEN
        RAISE EXCEPTION '%', v_refusal USING ERRCODE = 'TS003';
    END IF;
    v_name := Rep.Fun_SlotName(v_row.Company, v_row.PublisherCode, v_row.ServerCode, v_self);
    IF EXISTS (SELECT 1 FROM pg_subscription s WHERE s.subname = v_name) OR Rep.Fun_PglogicalEnabled(v_name) IS NOT NULL THEN
        RAISE EXCEPTION '%', 'اشتراک این فرستنده قبلا ایجاد شده است' USING ERRCODE = 'TS003';
    END IF;
    -- Each value quoted as libpq reads a connection string.
    SELECT string_agg(k || '=''' || replace(replace(v, '\', '\\'), '''', '\''') || '''', ' ')
      INTO v_conninfo
      FROM (VALUES ('host', v_sender.ServerName), ('port', v_sender.PortNo::text),
                   ('dbname', v_row.DataBaseName), ('user', v_sender.UserName),
                   ('application_name', v_name)) AS c (k, v);
    IF v_row.TwoWay = 1 THEN
        IF p_copy THEN
            RAISE EXCEPTION '%', 'انتشار دوطرفه رونوشت نخستین ندارد؛ داده ها را با مقایسه داده ها يکسان کنید'
                USING ERRCODE = 'TS003';
        END IF;
        PERFORM Rep.SP_PglogicalNode();
        PERFORM pglogical.create_subscription(v_name, v_conninfo,
                                              ARRAY[Rep.Fun_PublicationName(v_row.Company, v_row.PublisherCode)],
                                              false, false, '{}');
        IF NOT p_enabled THEN
            PERFORM pglogical.alter_subscription_disable(v_name, true);
        END IF;
        RETURN v_name;
    END IF;
    EXECUTE format('CREATE SUBSCRIPTION %I CONNECTION %L PUBLICATION %I WITH (create_slot = false, '
                   'slot_name = %L, copy_data = %s, enabled = %s, disable_on_error = false)',
                   v_name, v_conninfo, Rep.Fun_PublicationName(v_row.Company, v_row.PublisherCode), v_name,
                   CASE WHEN p_copy THEN 'true' ELSE 'false' END, CASE WHEN p_enabled THEN 'true' ELSE 'false' END);
    RETURN v_name;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_Subscribe(integer, boolean, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_Subscribe(integer, boolean, boolean) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_Subscribe IS
    'Makes the subscription of a sender row (right 8014). Called by the sender window.';
