-- A daily report's product rows name their report, and its consumption and activity rows their product row,
-- as foreign keys would hold them, whoever writes: checked once a statement over the rows inserted (a save's
-- 200 products with a consumption and an activity row each pay three look-ups, not 600 probes), and per row
-- for a change of those keys. What the rows name is locked FOR KEY SHARE in key order, as a foreign key locks
-- it, so that a report or product row deleted at the same time waits for the writer and then takes the new
-- rows with it. A report deleted takes its product rows, and a product row its consumption and activity rows,
-- as the keys cascaded, once a statement; a named key is not changed, nor its table emptied at once while
-- rows name it. Refusals read as the foreign keys' did (SQLSTATE 23503, the old constraint's name). The
-- named side refuses outside READ COMMITTED (Main.SP_RequireReadCommitted): a snapshot kept from before the
-- wait would miss the rows committed meanwhile. TG_ARGV[0]: 'rows' on the table whose rows name their
-- parent, 'named' on the table they name.
CREATE OR REPLACE FUNCTION dbo.Trg_Por_ReportRowKeys()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer[];
    v_key integer[];
    v_bad record;
    v_found bigint;
    v_column text;
    v_other text;  -- the key's other table
BEGIN
    IF TG_ARGV[0] = 'rows' THEN
        v_column := CASE TG_TABLE_NAME WHEN 'tbl_por_productionobject' THEN 'refrecno' ELSE 'refdrecno' END;
        v_other := CASE TG_TABLE_NAME WHEN 'tbl_por_productionobject' THEN 'tbl_por_dailyreport'
                                       ELSE 'tbl_por_productionobject' END;
        IF TG_LEVEL = 'STATEMENT' AND v_column = 'refrecno' THEN
            SELECT array_agg(k.Company ORDER BY k.Company, k.Key), array_agg(k.Key ORDER BY k.Company, k.Key)
              INTO v_company, v_key
              FROM (SELECT DISTINCT n.Company, n.RefRecNo AS Key FROM Por_Key_New n) k;
        ELSIF TG_LEVEL = 'STATEMENT' THEN
            SELECT array_agg(k.Company ORDER BY k.Company, k.Key), array_agg(k.Key ORDER BY k.Company, k.Key)
              INTO v_company, v_key
              FROM (SELECT DISTINCT n.Company, n.RefDRecNo AS Key FROM Por_Key_New n) k;
        ELSIF v_column = 'refrecno' THEN
            v_company := ARRAY[NEW.Company];
            v_key := ARRAY[NEW.RefRecNo];
        ELSE
            v_company := ARRAY[NEW.Company];
            v_key := ARRAY[NEW.RefDRecNo];
        END IF;
        -- What the rows name, found by its key alone and locked in key order in one pass (a look-up a key
        -- pays a lock step of its own, five times the cost); a count short of the keys means one is
        -- missing, which the look-ups below then find.
        IF v_other = 'tbl_por_dailyreport' THEN
            v_found := (SELECT count(*) FROM (SELECT 1 FROM Tbl_Por_DailyReport r
                                               WHERE r.RecNo = ANY (v_key)
                                                 AND (r.Company + 0, r.RecNo) IN (SELECT * FROM unnest(v_company, v_key))
                                               ORDER BY r.Company, r.RecNo FOR KEY SHARE) l);
        ELSE
            v_found := (SELECT count(*) FROM (SELECT 1 FROM Tbl_Por_ProductionObject p
                                               WHERE p.DRecNo = ANY (v_key)
                                                 AND (p.Company + 0, p.DRecNo) IN (SELECT * FROM unnest(v_company, v_key))
                                               ORDER BY p.Company, p.DRecNo FOR KEY SHARE) l);
        END IF;
        IF v_found = coalesce(cardinality(v_key), 0) THEN
            RETURN NULL;
        END IF;
        -- The first key named that is not there, in key order.
        IF v_other = 'tbl_por_dailyreport' THEN
            SELECT k.Company, k.Key INTO v_bad
              FROM unnest(v_company, v_key) WITH ORDINALITY k(Company, Key, n)
              LEFT JOIN LATERAL (SELECT true AS Found FROM Tbl_Por_DailyReport r
                                  WHERE r.RecNo = k.Key AND r.Company + 0 = k.Company FOR KEY SHARE) l ON true
             WHERE l.Found IS NULL ORDER BY k.n LIMIT 1;
        ELSE
            SELECT k.Company, k.Key INTO v_bad
              FROM unnest(v_company, v_key) WITH ORDINALITY k(Company, Key, n)
              LEFT JOIN LATERAL (SELECT true AS Found FROM Tbl_Por_ProductionObject p
                                  WHERE p.DRecNo = k.Key AND p.Company + 0 = k.Company FOR KEY SHARE) l ON true
             WHERE l.Found IS NULL ORDER BY k.n LIMIT 1;
        END IF;
        IF v_bad.Company IS NOT NULL THEN
            RAISE EXCEPTION 'insert or update on table "%" violates foreign key constraint "%"',
                TG_TABLE_NAME, format('%s_%s_company_fkey', TG_TABLE_NAME, v_column)
                USING ERRCODE = 'foreign_key_violation',
                      DETAIL = format('Key (%s, company)=(%s, %s) is not present in table "%s".',
                                      v_column, v_bad.Key, v_bad.Company, v_other);
        END IF;
        RETURN NULL;
    END IF;

    -- Rows committed while the statement waited are seen, or taken with what they name, only under READ
    -- COMMITTED.
    IF TG_OP <> 'DELETE' THEN
        PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
    ELSIF EXISTS (SELECT 1 FROM Por_Key_Old) THEN
        PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
    END IF;
    -- A report or product row table emptied at once (TRUNCATE, which would cascade past the rows) while
    -- rows name any of it.
    IF TG_OP = 'TRUNCATE' THEN
        IF TG_TABLE_NAME = 'tbl_por_dailyreport' THEN
            v_other := CASE WHEN EXISTS (SELECT 1 FROM Tbl_Por_ProductionObject) THEN 'tbl_por_productionobject' END;
        ELSE
            v_other := CASE WHEN EXISTS (SELECT 1 FROM Tbl_Por_WasterObject) THEN 'tbl_por_wasterobject'
                             WHEN EXISTS (SELECT 1 FROM Tbl_Por_ProjectObject) THEN 'tbl_por_projectobject' END;
        END IF;
        IF v_other IS NOT NULL THEN
            RAISE EXCEPTION 'cannot truncate a table referenced in a foreign key constraint'
                USING ERRCODE = 'feature_not_supported',
                      DETAIL = format('Table "%s" references "%s".', v_other, TG_TABLE_NAME);
        END IF;
        RETURN NULL;
    END IF;
    -- A report deleted takes its product rows, a product row its consumption and activity rows.
    IF TG_OP = 'DELETE' AND TG_TABLE_NAME = 'tbl_por_dailyreport' THEN
        DELETE FROM Tbl_Por_ProductionObject p
         USING (SELECT DISTINCT o.Company, o.RecNo FROM Por_Key_Old o) o
         WHERE p.RefRecNo = o.RecNo AND p.Company = o.Company;
        RETURN NULL;
    ELSIF TG_OP = 'DELETE' THEN
        DELETE FROM Tbl_Por_WasterObject w USING Por_Key_Old o
         WHERE w.RefDRecNo = o.DRecNo AND w.Company = o.Company;
        DELETE FROM Tbl_Por_ProjectObject a USING Por_Key_Old o
         WHERE a.RefDRecNo = o.DRecNo AND a.Company = o.Company;
        RETURN NULL;
    END IF;
    -- A report or product row whose key changes while rows name it.
    IF TG_TABLE_NAME = 'tbl_por_dailyreport' THEN
        SELECT 'tbl_por_productionobject' AS Name, 'refrecno' AS Col, OLD.RecNo AS Key INTO v_bad
         WHERE EXISTS (SELECT 1 FROM Tbl_Por_ProductionObject p WHERE p.RefRecNo = OLD.RecNo AND p.Company = OLD.Company);
    ELSE
        SELECT t.Name, 'refdrecno' AS Col, OLD.DRecNo AS Key INTO v_bad
          FROM (VALUES (1, 'tbl_por_wasterobject'), (2, 'tbl_por_projectobject')) t(n, Name)
         WHERE CASE t.n WHEN 1 THEN EXISTS (SELECT 1 FROM Tbl_Por_WasterObject w
                                             WHERE w.RefDRecNo = OLD.DRecNo AND w.Company = OLD.Company)
                        ELSE EXISTS (SELECT 1 FROM Tbl_Por_ProjectObject a
                                      WHERE a.RefDRecNo = OLD.DRecNo AND a.Company = OLD.Company) END
         ORDER BY t.n LIMIT 1;
    END IF;
    IF v_bad.Name IS NOT NULL THEN
        RAISE EXCEPTION 'update or delete on table "%" violates foreign key constraint "%" on table "%"',
            TG_TABLE_NAME, format('%s_%s_company_fkey', v_bad.Name, v_bad.Col), v_bad.Name
            USING ERRCODE = 'foreign_key_violation',
                  DETAIL = format('Key (%s, company)=(%s, %s) is still referenced from table "%s".',
                                  CASE TG_TABLE_NAME WHEN 'tbl_por_dailyreport' THEN 'recno' ELSE 'drecno' END,
                                  v_bad.Key, OLD.Company, v_bad.Name);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Por_ReportRowKeys() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Por_ReportRowKeys AFTER INSERT ON dbo.Tbl_Por_ProductionObject
    REFERENCING NEW TABLE AS Por_Key_New FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowKeys('rows');
CREATE OR REPLACE TRIGGER Trg_Por_ReportRowKeys AFTER INSERT ON dbo.Tbl_Por_WasterObject
    REFERENCING NEW TABLE AS Por_Key_New FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowKeys('rows');
CREATE OR REPLACE TRIGGER Trg_Por_ReportRowKeys AFTER INSERT ON dbo.Tbl_Por_ProjectObject
    REFERENCING NEW TABLE AS Por_Key_New FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowKeys('rows');
CREATE OR REPLACE TRIGGER Trg_Por_ReportRowKeysChange AFTER UPDATE OF Company, RefRecNo
    ON dbo.Tbl_Por_ProductionObject FOR EACH ROW
    WHEN ((OLD.Company, OLD.RefRecNo) IS DISTINCT FROM (NEW.Company, NEW.RefRecNo))
    EXECUTE FUNCTION dbo.Trg_Por_ReportRowKeys('rows');
CREATE OR REPLACE TRIGGER Trg_Por_ReportRowKeysChange AFTER UPDATE OF Company, RefDRecNo
    ON dbo.Tbl_Por_WasterObject FOR EACH ROW
    WHEN ((OLD.Company, OLD.RefDRecNo) IS DISTINCT FROM (NEW.Company, NEW.RefDRecNo))
    EXECUTE FUNCTION dbo.Trg_Por_ReportRowKeys('rows');
CREATE OR REPLACE TRIGGER Trg_Por_ReportRowKeysChange AFTER UPDATE OF Company, RefDRecNo
    ON dbo.Tbl_Por_ProjectObject FOR EACH ROW
    WHEN ((OLD.Company, OLD.RefDRecNo) IS DISTINCT FROM (NEW.Company, NEW.RefDRecNo))
    EXECUTE FUNCTION dbo.Trg_Por_ReportRowKeys('rows');
CREATE OR REPLACE TRIGGER Trg_Por_ReportRowKeysGone AFTER DELETE ON dbo.Tbl_Por_DailyReport
    REFERENCING OLD TABLE AS Por_Key_Old FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowKeys('named');
CREATE OR REPLACE TRIGGER Trg_Por_ReportRowKeysGone AFTER DELETE ON dbo.Tbl_Por_ProductionObject
    REFERENCING OLD TABLE AS Por_Key_Old FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowKeys('named');
CREATE OR REPLACE TRIGGER Trg_Por_ReportRowKeysMoved AFTER UPDATE OF Company, RecNo ON dbo.Tbl_Por_DailyReport
    FOR EACH ROW WHEN ((OLD.Company, OLD.RecNo) IS DISTINCT FROM (NEW.Company, NEW.RecNo))
    EXECUTE FUNCTION dbo.Trg_Por_ReportRowKeys('named');
CREATE OR REPLACE TRIGGER Trg_Por_ReportRowKeysMoved AFTER UPDATE OF Company, DRecNo ON dbo.Tbl_Por_ProductionObject
    FOR EACH ROW WHEN ((OLD.Company, OLD.DRecNo) IS DISTINCT FROM (NEW.Company, NEW.DRecNo))
    EXECUTE FUNCTION dbo.Trg_Por_ReportRowKeys('named');
CREATE OR REPLACE TRIGGER Trg_Por_ReportRowKeysEmptied AFTER TRUNCATE ON dbo.Tbl_Por_DailyReport
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowKeys('named');
CREATE OR REPLACE TRIGGER Trg_Por_ReportRowKeysEmptied AFTER TRUNCATE ON dbo.Tbl_Por_ProductionObject
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Por_ReportRowKeys('named');

COMMENT ON FUNCTION dbo.Trg_Por_ReportRowKeys IS
    'Holds the keys of daily report product rows to their report, and of consumption and activity rows to their product row, as foreign keys would. Trigger function of the Trg_Por_ReportRowKeys triggers (insert, change, delete, truncate) of the report and its product, consumption and activity rows.';
COMMENT ON TRIGGER Trg_Por_ReportRowKeys ON dbo.Tbl_Por_ProductionObject IS
    'Refuses product rows naming a report that is not there.';
COMMENT ON TRIGGER Trg_Por_ReportRowKeys ON dbo.Tbl_Por_WasterObject IS
    'Refuses consumption rows naming a product row that is not there.';
COMMENT ON TRIGGER Trg_Por_ReportRowKeys ON dbo.Tbl_Por_ProjectObject IS
    'Refuses activity rows naming a product row that is not there.';
COMMENT ON TRIGGER Trg_Por_ReportRowKeysChange ON dbo.Tbl_Por_ProductionObject IS
    'Refuses a product row changed to name a report that is not there.';
COMMENT ON TRIGGER Trg_Por_ReportRowKeysChange ON dbo.Tbl_Por_WasterObject IS
    'Refuses a consumption row changed to name a product row that is not there.';
COMMENT ON TRIGGER Trg_Por_ReportRowKeysChange ON dbo.Tbl_Por_ProjectObject IS
    'Refuses an activity row changed to name a product row that is not there.';
COMMENT ON TRIGGER Trg_Por_ReportRowKeysGone ON dbo.Tbl_Por_DailyReport IS
    'A deleted report takes its product rows (dbo.Trg_Por_ReportRowKeys).';
COMMENT ON TRIGGER Trg_Por_ReportRowKeysGone ON dbo.Tbl_Por_ProductionObject IS
    'A deleted product row takes its consumption and activity rows (dbo.Trg_Por_ReportRowKeys).';
COMMENT ON TRIGGER Trg_Por_ReportRowKeysMoved ON dbo.Tbl_Por_DailyReport IS
    'Refuses changing the key of a report its product rows name.';
COMMENT ON TRIGGER Trg_Por_ReportRowKeysMoved ON dbo.Tbl_Por_ProductionObject IS
    'Refuses changing the key of a product row its consumption or activity rows name.';
COMMENT ON TRIGGER Trg_Por_ReportRowKeysEmptied ON dbo.Tbl_Por_DailyReport IS
    'Refuses emptying the reports while product rows name one.';
COMMENT ON TRIGGER Trg_Por_ReportRowKeysEmptied ON dbo.Tbl_Por_ProductionObject IS
    'Refuses emptying the product rows while consumption or activity rows name one.';
