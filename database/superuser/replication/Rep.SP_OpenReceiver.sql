-- On the sending server: the slot of a receiver row and the read grant its replication role needs for the
-- first copy. The role is this server's own (its row's UserName), made by the administrator with LOGIN
-- REPLICATION and a password the receiving server keeps in its password file; a superuser role is refused.
-- Called in a transaction of its own. A two-way publication's receiver makes its slot itself through
-- pglogical; its role may then read this server's pglogical node and nothing else of pglogical (every
-- other pglogical function is closed to all but the superuser by tools/replication-setup.sh).
CREATE OR REPLACE FUNCTION Rep.SP_OpenReceiver(p_recno integer)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_row Rep.Tbl_ServerReceiver%ROWTYPE;
    v_company integer;
    v_self Rep.Tbl_DefineServer%ROWTYPE;
    v_slot text;
    v_table record;
    v_two_way boolean;
BEGIN
    SELECT * INTO v_row FROM Rep.Tbl_ServerReceiver r WHERE r.RecNo = p_recno
       AND r.Company = Rep.Fun_CallerCompany(4018, r.Company);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'گیرنده یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    v_company := v_row.Company;
    SELECT * INTO v_self FROM Rep.Tbl_DefineServer s WHERE s.Company = v_company AND s.Self = 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'سرور جاری را معرفی کنید.' USING ERRCODE = 'TS003';
    END IF;
    SELECT p.TwoWay = 1 INTO v_two_way FROM Rep.Tbl_DefinePublisher p WHERE p.Company = v_company
       AND p.PublisherCode = v_row.PublisherCode AND p.Install = 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION '%', 'منتشر کننده نصب نشده است.' USING ERRCODE = 'TS003';
    END IF;
    IF v_two_way AND v_row.Offline = 1 THEN
        RAISE EXCEPTION '%', 'انتشار دوطرفه با بچ ارسال نمی شود' USING ERRCODE = 'TS003';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = v_self.UserName AND r.rolcanlogin
                      AND r.rolreplication AND NOT r.rolsuper) THEN
        RAISE EXCEPTION '%', format('نقش انتشار "%s" روی این سرور تعریف نشده است', v_self.UserName)
            USING ERRCODE = 'TS003', DETAIL = 'a role with LOGIN REPLICATION, not a superuser';
    END IF;
    -- The slot is made before anything is written: the engine makes none in a transaction that wrote.
    v_slot := Rep.Fun_SlotName(v_company, v_row.PublisherCode, v_self.ServerCode, v_row.ServerCode);
    IF v_two_way THEN
        PERFORM Rep.SP_PglogicalNode();
        EXECUTE format('GRANT USAGE ON SCHEMA pglogical TO %I', v_self.UserName);
        EXECUTE format('GRANT EXECUTE ON FUNCTION pglogical.pglogical_node_info() TO %I', v_self.UserName);
    ELSIF NOT EXISTS (SELECT 1 FROM pg_replication_slots s WHERE s.slot_name = v_slot) THEN
        PERFORM pg_create_logical_replication_slot(v_slot, 'pgoutput');
    END IF;
    -- The database admits only its installation's roles: the receiving server comes in as this role.
    EXECUTE format('GRANT CONNECT ON DATABASE %I TO %I', current_database(), v_self.UserName);
    -- Row security hides every row from a role it has no policy for, and the first copy of the tables
    -- would then copy nothing and report them ready: the role reads the company's rows, as the
    -- publication's filter sends them.
    FOR v_table IN SELECT DISTINCT t.SchemaName, t.Relation
                     FROM Rep.Tbl_DefinePublisher p, Rep.Fun_PublicationTables(v_company, p.RecNo) t
                    WHERE p.Company = v_company AND p.PublisherCode = v_row.PublisherCode AND t.Relation IS NOT NULL
    LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', v_table.SchemaName, v_self.UserName);
        EXECUTE format('GRANT SELECT ON %s TO %I', v_table.Relation, v_self.UserName);
        IF EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = v_table.Relation AND a.attname = 'company'
                      AND a.attnum > 0 AND NOT a.attisdropped)
           AND NOT EXISTS (SELECT 1 FROM pg_policy p WHERE p.polrelid = v_table.Relation
                              AND p.polname = left(format('tv_rep_%s_c%s', v_self.UserName, v_company), 63)) THEN
            EXECUTE format('CREATE POLICY %I ON %s FOR SELECT TO %I USING (company = %s)',
                           left(format('tv_rep_%s_c%s', v_self.UserName, v_company), 63), v_table.Relation,
                           v_self.UserName, v_company);
        END IF;
    END LOOP;
    RETURN v_slot;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_OpenReceiver(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_OpenReceiver(integer) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_OpenReceiver IS
    'Makes the slot of a receiver row and grants its replication role the publication''s tables (right 4018). Called by the receiver window.';
