-- A sale document's amount factor rows name their header, document row and factor as foreign keys would
-- hold them, whoever writes: checked once a statement over the rows inserted (a save's 100 factor rows pay
-- three look-ups, not 300 probes) and per row for a change of those keys. What the rows name is locked FOR
-- KEY SHARE, table by table in key order, as a foreign key locks it, so that a header, row or factor deleted
-- at the same time waits for the writer. A header or row deleted takes its factor rows with it, as the keys
-- cascaded, once a statement (and its BEFORE DELETE rules on the factor rows then find it gone); a factor
-- named by factor rows is not deleted, nor is a named key changed. Refusals read as the foreign keys' did
-- (SQLSTATE 23503, the old constraint's name).
CREATE OR REPLACE FUNCTION Sal.Trg_DetailBelong_Keys()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_name text[];
    v_company integer[];
    v_key integer[];
    v_bad record;
BEGIN
    IF TG_TABLE_NAME = 'tbl_detailbelong' THEN
        IF TG_LEVEL = 'STATEMENT' THEN
            -- What the rows name, locked table by table in key order, each found by its key alone (a
            -- join of the new rows to a company the statistics have not seen read its headers and rows
            -- whole once a save, growing with each); a key not found is then named by the look-up below.
            IF NOT EXISTS (
                   SELECT 1
                     FROM (SELECT 1 AS T, n.Company, n.RefRecNo AS Key FROM Sal_Belong_New n
                           UNION SELECT 2, n.Company, n.RefDRecNo FROM Sal_Belong_New n
                           UNION SELECT 3, n.Company, n.RefBelong FROM Sal_Belong_New n ORDER BY 1, 2, 3) k
                     LEFT JOIN LATERAL (SELECT true AS Found FROM Sal.Tbl_HeadDocument h WHERE k.T = 1
                                           AND h.RecNo = k.Key AND h.Company + 0 = k.Company FOR KEY SHARE) h ON true
                     LEFT JOIN LATERAL (SELECT true AS Found FROM Sal.Tbl_DetailDocument d WHERE k.T = 2
                                           AND d.DRecNo = k.Key AND d.Company + 0 = k.Company FOR KEY SHARE) d ON true
                     LEFT JOIN LATERAL (SELECT true AS Found FROM Sal.Tbl_DefineBelong b WHERE k.T = 3
                                           AND b.RecNo = k.Key AND b.Company + 0 = k.Company FOR KEY SHARE) b ON true
                    WHERE k.Key IS NOT NULL AND coalesce(h.Found, d.Found, b.Found) IS NULL) THEN
                RETURN NULL;
            END IF;
            SELECT array_agg(k.Name ORDER BY k.Name, k.Company, k.Key), array_agg(k.Company ORDER BY k.Name, k.Company, k.Key),
                   array_agg(k.Key ORDER BY k.Name, k.Company, k.Key)
              INTO v_name, v_company, v_key
              FROM (SELECT 'headdocument' AS Name, n.Company, n.RefRecNo AS Key FROM Sal_Belong_New n
                    UNION SELECT 'detaildocument', n.Company, n.RefDRecNo FROM Sal_Belong_New n
                    UNION SELECT 'definebelong', n.Company, n.RefBelong FROM Sal_Belong_New n) k;
        ELSE
            v_name := '{headdocument,detaildocument,definebelong}';
            v_company := ARRAY[NEW.Company, NEW.Company, NEW.Company];
            v_key := ARRAY[NEW.RefRecNo, NEW.RefDRecNo, NEW.RefBelong];
        END IF;
        -- The first key named that is not there, in the order the keys were checked, what is there locked.
        SELECT k.Name, k.Company, k.Key INTO v_bad
          FROM unnest(v_name, v_company, v_key) WITH ORDINALITY k(Name, Company, Key, n)
         WHERE k.Key IS NOT NULL
           AND CASE k.Name
                   WHEN 'headdocument' THEN NOT EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h
                                                         WHERE h.RecNo = k.Key AND h.Company + 0 = k.Company
                                                           FOR KEY SHARE)
                   WHEN 'detaildocument' THEN NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                                                           WHERE d.DRecNo = k.Key AND d.Company + 0 = k.Company
                                                             FOR KEY SHARE)
                   ELSE NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineBelong b
                                     WHERE b.RecNo = k.Key AND b.Company + 0 = k.Company FOR KEY SHARE) END
         ORDER BY array_position('{headdocument,detaildocument,definebelong}'::text[], k.Name), k.n LIMIT 1;
        IF v_bad.Name IS NOT NULL THEN
            RAISE EXCEPTION 'insert or update on table "tbl_detailbelong" violates foreign key constraint "%"',
                'fk_tbl_detailbelong_tbl_' || v_bad.Name
                USING ERRCODE = 'foreign_key_violation',
                      DETAIL = format('Key (company, %s)=(%s, %s) is not present in table "tbl_%s".',
                                      CASE v_bad.Name WHEN 'headdocument' THEN 'refrecno'
                                                      WHEN 'detaildocument' THEN 'refdrecno' ELSE 'refbelong' END,
                                      v_bad.Company, v_bad.Key, v_bad.Name);
        END IF;
        RETURN NULL;
    END IF;

    -- A header, row or factor table emptied at once (TRUNCATE, which would cascade past the factor rows)
    -- while factor rows name any of it. Whatever the named side does, factor rows committed while it waited
    -- are seen (or taken with a header or row) only under READ COMMITTED.
    IF TG_OP = 'DELETE' THEN
        IF NOT EXISTS (SELECT 1 FROM Sal_Key_Old) THEN
            RETURN NULL;
        END IF;
    END IF;
    PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
    IF TG_OP = 'TRUNCATE' THEN
        IF EXISTS (SELECT 1 FROM Sal.Tbl_DetailBelong b
                    WHERE CASE TG_TABLE_NAME WHEN 'tbl_headdocument' THEN true
                                             WHEN 'tbl_detaildocument' THEN b.RefDRecNo IS NOT NULL
                                             ELSE b.RefBelong IS NOT NULL END) THEN
            RAISE EXCEPTION 'cannot truncate a table referenced in a foreign key constraint'
                USING ERRCODE = 'feature_not_supported',
                      DETAIL = format('Table "tbl_detailbelong" references "%s".', TG_TABLE_NAME);
        END IF;
        RETURN NULL;
    END IF;
    -- A header or row deleted takes its factor rows.
    IF TG_OP = 'DELETE' AND TG_TABLE_NAME = 'tbl_headdocument' THEN
        DELETE FROM Sal.Tbl_DetailBelong b
         USING (SELECT DISTINCT o.Company, o.RecNo FROM Sal_Key_Old o) o
         WHERE b.Company = o.Company AND b.RefRecNo = o.RecNo;
        RETURN NULL;
    ELSIF TG_OP = 'DELETE' AND TG_TABLE_NAME = 'tbl_detaildocument' THEN
        DELETE FROM Sal.Tbl_DetailBelong b
         USING (SELECT DISTINCT o.Company, o.DRecNo FROM Sal_Key_Old o) o
         WHERE b.Company = o.Company AND b.RefDRecNo = o.DRecNo;
        RETURN NULL;
    END IF;
    -- A factor that goes, or a header, row or factor whose key changes, while factor rows name it.
    IF TG_LEVEL = 'STATEMENT' THEN
        SELECT array_agg(o.Company), array_agg(o.RecNo) INTO v_company, v_key FROM Sal_Key_Old o;
    ELSIF TG_TABLE_NAME = 'tbl_detaildocument' THEN
        v_company := ARRAY[OLD.Company];
        v_key := ARRAY[OLD.DRecNo];
    ELSE
        v_company := ARRAY[OLD.Company];
        v_key := ARRAY[OLD.RecNo];
    END IF;
    IF TG_TABLE_NAME = 'tbl_headdocument' THEN
        SELECT k.Company, k.Key INTO v_bad FROM unnest(v_company, v_key) k(Company, Key)
         WHERE EXISTS (SELECT 1 FROM Sal.Tbl_DetailBelong b WHERE b.Company = k.Company AND b.RefRecNo = k.Key)
         LIMIT 1;
    ELSIF TG_TABLE_NAME = 'tbl_detaildocument' THEN
        SELECT k.Company, k.Key INTO v_bad FROM unnest(v_company, v_key) k(Company, Key)
         WHERE EXISTS (SELECT 1 FROM Sal.Tbl_DetailBelong b WHERE b.Company = k.Company AND b.RefDRecNo = k.Key)
         LIMIT 1;
    ELSE
        SELECT k.Company, k.Key INTO v_bad FROM unnest(v_company, v_key) k(Company, Key)
         WHERE EXISTS (SELECT 1 FROM Sal.Tbl_DetailBelong b WHERE b.Company = k.Company AND b.RefBelong = k.Key)
         LIMIT 1;
    END IF;
    IF v_bad.Company IS NOT NULL THEN
        RAISE EXCEPTION 'update or delete on table "%" violates foreign key constraint "%" on table "tbl_detailbelong"',
            TG_TABLE_NAME, 'fk_tbl_detailbelong_' || TG_TABLE_NAME
            USING ERRCODE = 'foreign_key_violation',
                  DETAIL = format('Key (company, %s)=(%s, %s) is still referenced from table "tbl_detailbelong".',
                                  CASE TG_TABLE_NAME WHEN 'tbl_detaildocument' THEN 'drecno' ELSE 'recno' END,
                                  v_bad.Company, v_bad.Key);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_DetailBelong_Keys() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_DetailBelong_Keys AFTER INSERT ON Sal.Tbl_DetailBelong
    REFERENCING NEW TABLE AS Sal_Belong_New FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailBelong_Keys();
CREATE OR REPLACE TRIGGER Trg_DetailBelong_KeysChange AFTER UPDATE OF Company, RefRecNo, RefDRecNo, RefBelong
    ON Sal.Tbl_DetailBelong FOR EACH ROW
    WHEN ((OLD.Company, OLD.RefRecNo, OLD.RefDRecNo, OLD.RefBelong)
          IS DISTINCT FROM (NEW.Company, NEW.RefRecNo, NEW.RefDRecNo, NEW.RefBelong))
    EXECUTE FUNCTION Sal.Trg_DetailBelong_Keys();
CREATE OR REPLACE TRIGGER Trg_DetailBelong_KeysGone AFTER DELETE ON Sal.Tbl_HeadDocument
    REFERENCING OLD TABLE AS Sal_Key_Old FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailBelong_Keys();
CREATE OR REPLACE TRIGGER Trg_DetailBelong_KeysGone AFTER DELETE ON Sal.Tbl_DetailDocument
    REFERENCING OLD TABLE AS Sal_Key_Old FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailBelong_Keys();
CREATE OR REPLACE TRIGGER Trg_DetailBelong_KeysGone AFTER DELETE ON Sal.Tbl_DefineBelong
    REFERENCING OLD TABLE AS Sal_Key_Old FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailBelong_Keys();
CREATE OR REPLACE TRIGGER Trg_DetailBelong_KeysMoved AFTER UPDATE OF Company, RecNo ON Sal.Tbl_HeadDocument
    FOR EACH ROW WHEN ((OLD.Company, OLD.RecNo) IS DISTINCT FROM (NEW.Company, NEW.RecNo))
    EXECUTE FUNCTION Sal.Trg_DetailBelong_Keys();
CREATE OR REPLACE TRIGGER Trg_DetailBelong_KeysMoved AFTER UPDATE OF Company, DRecNo ON Sal.Tbl_DetailDocument
    FOR EACH ROW WHEN ((OLD.Company, OLD.DRecNo) IS DISTINCT FROM (NEW.Company, NEW.DRecNo))
    EXECUTE FUNCTION Sal.Trg_DetailBelong_Keys();
CREATE OR REPLACE TRIGGER Trg_DetailBelong_KeysMoved AFTER UPDATE OF Company, RecNo ON Sal.Tbl_DefineBelong
    FOR EACH ROW WHEN ((OLD.Company, OLD.RecNo) IS DISTINCT FROM (NEW.Company, NEW.RecNo))
    EXECUTE FUNCTION Sal.Trg_DetailBelong_Keys();
CREATE OR REPLACE TRIGGER Trg_DetailBelong_KeysEmptied AFTER TRUNCATE ON Sal.Tbl_HeadDocument
    FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailBelong_Keys();
CREATE OR REPLACE TRIGGER Trg_DetailBelong_KeysEmptied AFTER TRUNCATE ON Sal.Tbl_DetailDocument
    FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailBelong_Keys();
CREATE OR REPLACE TRIGGER Trg_DetailBelong_KeysEmptied AFTER TRUNCATE ON Sal.Tbl_DefineBelong
    FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_DetailBelong_Keys();

COMMENT ON FUNCTION Sal.Trg_DetailBelong_Keys IS
    'Holds the keys of sale factor rows to their header, document row and factor as foreign keys would. Trigger function of the Trg_DetailBelong_Keys triggers (insert, change, delete, truncate) of Sal.Tbl_DetailBelong, Sal.Tbl_HeadDocument, Sal.Tbl_DetailDocument and Sal.Tbl_DefineBelong.';
COMMENT ON TRIGGER Trg_DetailBelong_Keys ON Sal.Tbl_DetailBelong IS
    'Refuses factor rows naming a header, document row or factor that is not there.';
COMMENT ON TRIGGER Trg_DetailBelong_KeysChange ON Sal.Tbl_DetailBelong IS
    'Refuses a factor row changed to name a header, document row or factor that is not there.';
COMMENT ON TRIGGER Trg_DetailBelong_KeysGone ON Sal.Tbl_HeadDocument IS
    'A deleted header takes its factor rows (Sal.Trg_DetailBelong_Keys).';
COMMENT ON TRIGGER Trg_DetailBelong_KeysGone ON Sal.Tbl_DetailDocument IS
    'A deleted document row takes its factor rows (Sal.Trg_DetailBelong_Keys).';
COMMENT ON TRIGGER Trg_DetailBelong_KeysGone ON Sal.Tbl_DefineBelong IS
    'Refuses deleting a factor that factor rows name.';
COMMENT ON TRIGGER Trg_DetailBelong_KeysMoved ON Sal.Tbl_HeadDocument IS
    'Refuses changing the key of a header its factor rows name.';
COMMENT ON TRIGGER Trg_DetailBelong_KeysMoved ON Sal.Tbl_DetailDocument IS
    'Refuses changing the key of a document row its factor rows name.';
COMMENT ON TRIGGER Trg_DetailBelong_KeysMoved ON Sal.Tbl_DefineBelong IS
    'Refuses changing the key of a factor that factor rows name.';
COMMENT ON TRIGGER Trg_DetailBelong_KeysEmptied ON Sal.Tbl_HeadDocument IS
    'Refuses emptying the headers while factor rows name one.';
COMMENT ON TRIGGER Trg_DetailBelong_KeysEmptied ON Sal.Tbl_DetailDocument IS
    'Refuses emptying the document rows while factor rows name one.';
COMMENT ON TRIGGER Trg_DetailBelong_KeysEmptied ON Sal.Tbl_DefineBelong IS
    'Refuses emptying the factors while factor rows name one.';
