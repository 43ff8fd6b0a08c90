-- Installs a publication of the session's company (right 4007): a PostgreSQL publication of its tables,
-- each limited to the company's rows and, where a table carries the replication hold, to rows not held
-- back. Refused whole, naming the table, when a table is missing, has no way to tell its rows apart on the
-- receiver, would filter on a column an update does not carry, or is a key counter. A two-way publication
-- becomes a pglogical replication set instead: it takes no held documents (pglogical's row filter drops a
-- release) and no table a one-way publication of the company sends, nor the other way round (one of them
-- would pass on the other's changes).
CREATE OR REPLACE FUNCTION Rep.SP_InstallPublisher(p_recno integer)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
    v_pub Rep.Tbl_DefinePublisher%ROWTYPE;
    v_name text;
    v_list text;
    v_bad record;
    v_other text;
BEGIN
    SELECT * INTO v_pub FROM Rep.Tbl_DefinePublisher p
     WHERE p.RecNo = p_recno AND p.Company = Rep.Fun_CallerCompany(4007, p.Company) FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'منتشر کننده یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    v_company := v_pub.Company;
    IF v_pub.Install = 1 THEN
        RAISE EXCEPTION '%', 'منتشر کننده نصب شده است.' USING ERRCODE = 'TS003';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM Rep.Tbl_DefineServer s WHERE s.Company = v_company AND s.Self = 1) THEN
        RAISE EXCEPTION '%', 'سرور جاری را معرفی کنید.' USING ERRCODE = 'TS003';
    END IF;
    SELECT * INTO v_bad FROM Rep.Fun_PublicationTables(v_company, p_recno) t
     WHERE t.Relation IS NULL OR NOT t.HasIdentity OR NOT t.FilterInIdentity OR t.KeyCounter LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', format('جدول %s.%s قابل انتشار نیست', v_bad.SchemaName, v_bad.TableName)
            USING ERRCODE = 'TS003',
                  DETAIL = CASE WHEN v_bad.Relation IS NULL THEN 'the table does not exist'
                                WHEN v_bad.KeyCounter THEN 'key counters stay on each server'
                                WHEN NOT v_bad.HasIdentity THEN 'no primary key and no full replica identity'
                                ELSE 'its filter columns are not in its replica identity' END;
    END IF;
    SELECT t.SchemaName, t.TableName, o.PublisherName INTO v_bad
      FROM Rep.Fun_PublicationTables(v_company, p_recno) t
      JOIN Rep.Tbl_DefinePublisher o ON o.Company = v_company AND o.Install = 1 AND o.RecNo <> p_recno
                                    AND o.TwoWay <> v_pub.TwoWay
      JOIN Rep.Fun_PublicationTables(v_company, o.RecNo) ot ON ot.Relation = t.Relation
     LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', format('جدول %s.%s در انتشار «%s» هست و نمی تواند هم یک طرفه و هم دوطرفه منتشر شود',
                                    v_bad.SchemaName, v_bad.TableName, v_bad.PublisherName) USING ERRCODE = 'TS003';
    END IF;
    v_name := Rep.Fun_PublicationName(v_company, v_pub.PublisherCode);
    IF v_pub.TwoWay = 1 THEN
        SELECT t.SchemaName, t.TableName INTO v_bad FROM Rep.Fun_PublicationTables(v_company, p_recno) t
         WHERE t.RowFilter LIKE '%statussend%' LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION '%', format('جدول %s.%s را نمی توان دوطرفه منتشر کرد', v_bad.SchemaName, v_bad.TableName)
                USING ERRCODE = 'TS003', DETAIL = 'held documents go one way only';
        END IF;
        PERFORM Rep.SP_InstallReplicationSet(v_name, array_agg(t.Relation ORDER BY t.RefTable),
                                             array_agg(t.RowFilter ORDER BY t.RefTable))
           FROM Rep.Fun_PublicationTables(v_company, p_recno) t HAVING count(*) > 0;
        IF NOT FOUND THEN
            RAISE EXCEPTION '%', 'جدولی برای انتشار انتخاب نشده است' USING ERRCODE = 'TS003';
        END IF;
    ELSE
        SELECT string_agg(format('%I.%I', t.SchemaName, t.TableName)
                          || CASE WHEN t.RowFilter <> '' THEN ' WHERE (' || t.RowFilter || ')' ELSE '' END,
                          ', ' ORDER BY t.RefTable)
          INTO v_list FROM Rep.Fun_PublicationTables(v_company, p_recno) t;
        IF v_list IS NULL THEN
            RAISE EXCEPTION '%', 'جدولی برای انتشار انتخاب نشده است' USING ERRCODE = 'TS003';
        END IF;
        IF EXISTS (SELECT 1 FROM pg_publication WHERE pubname = v_name) THEN
            EXECUTE format('DROP PUBLICATION %I', v_name);
        END IF;
        -- No truncation: it would empty the receiver's table of every company, and its kept figures with it.
        EXECUTE format('CREATE PUBLICATION %I FOR TABLE %s WITH (publish = %L)', v_name, v_list,
                       'insert, update, delete');
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.rep.tbl_definepublisher', true);
    PERFORM Main.SP_SwitchRule('rep.install', true);
    UPDATE Rep.Tbl_DefinePublisher p SET Install = 1 WHERE p.Company = v_company AND p.RecNo = p_recno;
    PERFORM Main.SP_SwitchRule('rep.install', false);
    PERFORM Main.SP_SwitchRule('TableRights.rep.tbl_definepublisher', false);
    RETURN v_name;
END $$;
REVOKE ALL ON FUNCTION Rep.SP_InstallPublisher(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Rep.SP_InstallPublisher(integer) TO tarvanel_user;
COMMENT ON FUNCTION Rep.SP_InstallPublisher IS
    'Makes the PostgreSQL publication (a two-way one: the pglogical replication set) of a publication of the session''s company (right 4007). Called by the publication window.';
