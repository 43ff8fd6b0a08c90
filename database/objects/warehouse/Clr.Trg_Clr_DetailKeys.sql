-- A warehouse document row names its header, item, unit and physical place as a foreign key would hold them,
-- whoever writes: checked once a statement over the rows it inserted (a save of 500 rows pays one join for
-- its items and a look-up by key for each header, unit and place it names, not 2,000 probes), and per row
-- for a change of those keys. What the rows name is locked FOR KEY SHARE, as a foreign key locks it, so a
-- header, item, unit or place deleted at the same time waits for the writer and is then refused by the check
-- on its own table (a place's by dbo.Trg_Clr_PhysicalPlace_Use), which finds the rows once they are
-- committed. Refusals read as the foreign keys' did (SQLSTATE 23503, the old constraint's name). The
-- inserted rows' other check by their headers, that a base document of an automatic document takes none, is
-- made in the same pass.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_DetailKeys()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_name text[];
    v_company integer[];
    v_key integer[];
    v_bad record;
    v_items_held boolean;
BEGIN
    IF TG_TABLE_NAME = 'tbl_clr_detaildocument' THEN
        IF TG_LEVEL = 'STATEMENT' THEN
            -- A base document of an automatic document takes no rows (the rest of that rule is
            -- Clr.Trg_Clr_AutoDocumentBase's): checked here, once for the headers the rows name.
            IF EXISTS (SELECT 1 FROM Clr.Tbl_HeadAutoDocument a
                        WHERE (a.Company, a.RefBase) IN (SELECT n.Company, n.RefRecNo FROM Clr_Key_New n)) THEN
                RAISE EXCEPTION 'از سند فوق در صدور اسناد اتوماتیک استفاده شده است، امکان تغییر/حذف وجود ندارد.'
                    USING ERRCODE = 'check_violation';
            END IF;
            -- Items, many a statement, are locked in one join; a count short of the keys named means one
            -- is missing, which the look-up below then finds. The few headers, units and places the rows
            -- name are found there too, each by its key alone (a join read the headers and units whole).
            v_items_held := (SELECT count(*) FROM (SELECT DISTINCT n.Company, n.RNObject FROM Clr_Key_New n
                                                    WHERE n.RNObject IS NOT NULL) k)
                = (SELECT count(*) FROM (SELECT 1 FROM Tbl_Clr_DefineObject o
                                          WHERE (o.Company, o.RecNo) IN (SELECT DISTINCT n.Company, n.RNObject
                                                                           FROM Clr_Key_New n)
                                            FOR KEY SHARE) l);
            SELECT array_agg(k.Name ORDER BY k.Name, k.Company, k.Key), array_agg(k.Company ORDER BY k.Name, k.Company, k.Key),
                   array_agg(k.Key ORDER BY k.Name, k.Company, k.Key)
              INTO v_name, v_company, v_key
              FROM (SELECT DISTINCT v.Name, n.Company, v.Key
                      FROM (SELECT DISTINCT n.Company, n.RefRecNo, n.RNScruple, n.RNPhysical,
                                   CASE WHEN NOT v_items_held THEN n.RNObject END AS RNObject
                              FROM Clr_Key_New n) n
                     CROSS JOIN LATERAL (VALUES ('head', n.RefRecNo), ('object', n.RNObject), ('unit', n.RNScruple),
                                                ('place', n.RNPhysical)) v(Name, Key)
                     WHERE v.Key IS NOT NULL) k;
        ELSE
            v_name := '{head,object,unit,place}';
            v_company := ARRAY[NEW.Company, NEW.Company, NEW.Company, NEW.Company];
            v_key := ARRAY[NEW.RefRecNo, NEW.RNObject, NEW.RNScruple, NEW.RNPhysical];
        END IF;
        -- The first key named that is not there, what is there locked.
        SELECT k.Name, k.Company, k.Key INTO v_bad
          FROM unnest(v_name, v_company, v_key) WITH ORDINALITY k(Name, Company, Key, n)
         WHERE k.Key IS NOT NULL
           AND CASE k.Name
                   WHEN 'head' THEN NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                                                 WHERE h.RecNo = k.Key AND h.Company + 0 = k.Company FOR KEY SHARE)
                   WHEN 'object' THEN NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineObject o
                                                   WHERE o.RecNo = k.Key AND o.Company + 0 = k.Company FOR KEY SHARE)
                   WHEN 'place' THEN NOT EXISTS (SELECT 1 FROM Tbl_Clr_PhysicalPlace p
                                                  WHERE p.RecNo = k.Key AND p.Company + 0 = k.Company FOR KEY SHARE)
                   ELSE NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineScruple s
                                     WHERE s.RecNo = k.Key AND s.Company + 0 = k.Company FOR KEY SHARE) END
         ORDER BY k.n LIMIT 1;
        IF v_bad.Name IS NOT NULL THEN
            RAISE EXCEPTION 'insert or update on table "tbl_clr_detaildocument" violates foreign key constraint "%"',
                'tbl_clr_detaildocument_' || v_bad.Name
                USING ERRCODE = 'foreign_key_violation',
                      DETAIL = format('Key (company, %s)=(%s, %s) is not present in table "%s".',
                                      CASE v_bad.Name WHEN 'head' THEN 'refrecno' WHEN 'object' THEN 'rnobject'
                                                      WHEN 'place' THEN 'rnphysical' ELSE 'rnscruple' END,
                                      v_bad.Company, v_bad.Key,
                                      CASE v_bad.Name WHEN 'head' THEN 'tbl_clr_headdocument'
                                                      WHEN 'object' THEN 'tbl_clr_defineobject'
                                                      WHEN 'place' THEN 'tbl_clr_physicalplace'
                                                      ELSE 'tbl_clr_definescruple' END);
        END IF;
        RETURN NULL;
    END IF;

    -- A header, item, unit or place that goes or changes its key while rows name it (a place's deletion is
    -- dbo.Trg_Clr_PhysicalPlace_Use's); a table emptied at once (TRUNCATE, which would cascade past the rows)
    -- while rows name any of it. Rows committed while the statement waited are seen only under READ COMMITTED.
    IF TG_OP = 'TRUNCATE' THEN
        PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
        IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                    WHERE CASE TG_TABLE_NAME WHEN 'tbl_clr_headdocument' THEN true
                                             WHEN 'tbl_clr_defineobject' THEN d.RNObject IS NOT NULL
                                             WHEN 'tbl_clr_physicalplace' THEN d.RNPhysical IS NOT NULL
                                             ELSE d.RNScruple IS NOT NULL END) THEN
            RAISE EXCEPTION 'cannot truncate a table referenced in a foreign key constraint'
                USING ERRCODE = 'feature_not_supported',
                      DETAIL = format('Table "tbl_clr_detaildocument" references "%s".', TG_TABLE_NAME);
        END IF;
        RETURN NULL;
    END IF;
    IF TG_LEVEL = 'STATEMENT' THEN
        SELECT array_agg(o.Company), array_agg(o.RecNo) INTO v_company, v_key FROM Clr_Key_Old o;
        IF v_key IS NULL THEN
            RETURN NULL;
        END IF;
    ELSE
        v_company := ARRAY[OLD.Company];
        v_key := ARRAY[OLD.RecNo];
    END IF;
    PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
    -- One statement a table, so that the planner may read the rows once for many keys (no index serves units).
    IF TG_TABLE_NAME = 'tbl_clr_headdocument' THEN
        SELECT k.Company, k.Key INTO v_bad FROM unnest(v_company, v_key) k(Company, Key)
         WHERE EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d WHERE d.Company = k.Company AND d.RefRecNo = k.Key)
         LIMIT 1;
    ELSIF TG_TABLE_NAME = 'tbl_clr_defineobject' THEN
        SELECT k.Company, k.Key INTO v_bad FROM unnest(v_company, v_key) k(Company, Key)
         WHERE EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d WHERE d.Company = k.Company AND d.RNObject = k.Key)
         LIMIT 1;
    ELSIF TG_TABLE_NAME = 'tbl_clr_physicalplace' THEN
        SELECT k.Company, k.Key INTO v_bad FROM unnest(v_company, v_key) k(Company, Key)
         WHERE EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d WHERE d.Company = k.Company AND d.RNPhysical = k.Key)
         LIMIT 1;
    ELSE
        SELECT k.Company, k.Key INTO v_bad FROM unnest(v_company, v_key) k(Company, Key)
         WHERE EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d WHERE d.Company = k.Company AND d.RNScruple = k.Key)
         LIMIT 1;
    END IF;
    IF v_bad.Company IS NOT NULL THEN
        RAISE EXCEPTION 'update or delete on table "%" violates foreign key constraint "%" on table "tbl_clr_detaildocument"',
            TG_TABLE_NAME, 'tbl_clr_detaildocument_' || CASE TG_TABLE_NAME WHEN 'tbl_clr_headdocument' THEN 'head'
                                                                            WHEN 'tbl_clr_defineobject' THEN 'object'
                                                                            WHEN 'tbl_clr_physicalplace' THEN 'place'
                                                                            ELSE 'unit' END
            USING ERRCODE = 'foreign_key_violation',
                  DETAIL = format('Key (company, recno)=(%s, %s) is still referenced from table "tbl_clr_detaildocument".',
                                  v_bad.Company, v_bad.Key);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_DetailKeys() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Clr_DetailKeys AFTER INSERT ON Tbl_Clr_DetailDocument
    REFERENCING NEW TABLE AS Clr_Key_New FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_DetailKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_DetailKeysChange AFTER UPDATE OF Company, RefRecNo, RNObject, RNScruple, RNPhysical
    ON Tbl_Clr_DetailDocument FOR EACH ROW
    WHEN ((OLD.Company, OLD.RefRecNo, OLD.RNObject, OLD.RNScruple, OLD.RNPhysical)
          IS DISTINCT FROM (NEW.Company, NEW.RefRecNo, NEW.RNObject, NEW.RNScruple, NEW.RNPhysical))
    EXECUTE FUNCTION Clr.Trg_Clr_DetailKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_DetailKeysEmptied AFTER TRUNCATE ON Tbl_Clr_HeadDocument
    FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_DetailKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_DetailKeysEmptied AFTER TRUNCATE ON Tbl_Clr_DefineObject
    FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_DetailKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_DetailKeysEmptied AFTER TRUNCATE ON Tbl_Clr_DefineScruple
    FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_DetailKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_DetailKeysGone AFTER DELETE ON Tbl_Clr_HeadDocument
    REFERENCING OLD TABLE AS Clr_Key_Old FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_DetailKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_DetailKeysMoved AFTER UPDATE OF Company, RecNo ON Tbl_Clr_HeadDocument
    FOR EACH ROW WHEN ((OLD.Company, OLD.RecNo) IS DISTINCT FROM (NEW.Company, NEW.RecNo))
    EXECUTE FUNCTION Clr.Trg_Clr_DetailKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_DetailKeysGone AFTER DELETE ON Tbl_Clr_DefineObject
    REFERENCING OLD TABLE AS Clr_Key_Old FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_DetailKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_DetailKeysMoved AFTER UPDATE OF Company, RecNo ON Tbl_Clr_DefineObject
    FOR EACH ROW WHEN ((OLD.Company, OLD.RecNo) IS DISTINCT FROM (NEW.Company, NEW.RecNo))
    EXECUTE FUNCTION Clr.Trg_Clr_DetailKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_DetailKeysEmptied AFTER TRUNCATE ON Tbl_Clr_PhysicalPlace
    FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_DetailKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_DetailKeysMoved AFTER UPDATE OF Company, RecNo ON Tbl_Clr_PhysicalPlace
    FOR EACH ROW WHEN ((OLD.Company, OLD.RecNo) IS DISTINCT FROM (NEW.Company, NEW.RecNo))
    EXECUTE FUNCTION Clr.Trg_Clr_DetailKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_DetailKeysGone AFTER DELETE ON Tbl_Clr_DefineScruple
    REFERENCING OLD TABLE AS Clr_Key_Old FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_DetailKeys();
CREATE OR REPLACE TRIGGER Trg_Clr_DetailKeysMoved AFTER UPDATE OF Company, RecNo ON Tbl_Clr_DefineScruple
    FOR EACH ROW WHEN ((OLD.Company, OLD.RecNo) IS DISTINCT FROM (NEW.Company, NEW.RecNo))
    EXECUTE FUNCTION Clr.Trg_Clr_DetailKeys();

COMMENT ON FUNCTION Clr.Trg_Clr_DetailKeys IS
    'Holds the keys of warehouse document rows to their header, item, unit and physical place as foreign keys would. Trigger function of the Trg_Clr_DetailKeys triggers (insert, change, delete, truncate) of Tbl_Clr_DetailDocument, Tbl_Clr_HeadDocument, Tbl_Clr_DefineObject, Tbl_Clr_DefineScruple and Tbl_Clr_PhysicalPlace.';
COMMENT ON TRIGGER Trg_Clr_DetailKeys ON Tbl_Clr_DetailDocument IS
    'Refuses rows naming a header, item, unit or physical place that is not there, or added to a base document of an automatic document.';
COMMENT ON TRIGGER Trg_Clr_DetailKeysChange ON Tbl_Clr_DetailDocument IS
    'Refuses a row changed to name a header, item, unit or physical place that is not there.';
COMMENT ON TRIGGER Trg_Clr_DetailKeysEmptied ON Tbl_Clr_HeadDocument IS
    'Refuses emptying the headers while rows name one.';
COMMENT ON TRIGGER Trg_Clr_DetailKeysEmptied ON Tbl_Clr_DefineObject IS
    'Refuses emptying the items while document rows name one.';
COMMENT ON TRIGGER Trg_Clr_DetailKeysEmptied ON Tbl_Clr_DefineScruple IS
    'Refuses emptying the units while document rows name one.';
COMMENT ON TRIGGER Trg_Clr_DetailKeysGone ON Tbl_Clr_HeadDocument IS
    'Refuses deleting a header its rows name.';
COMMENT ON TRIGGER Trg_Clr_DetailKeysMoved ON Tbl_Clr_HeadDocument IS
    'Refuses changing the key of a header its rows name.';
COMMENT ON TRIGGER Trg_Clr_DetailKeysGone ON Tbl_Clr_DefineObject IS
    'Refuses deleting an item document rows name.';
COMMENT ON TRIGGER Trg_Clr_DetailKeysMoved ON Tbl_Clr_DefineObject IS
    'Refuses changing the key of an item document rows name.';
COMMENT ON TRIGGER Trg_Clr_DetailKeysEmptied ON Tbl_Clr_PhysicalPlace IS
    'Refuses emptying the physical places while document rows name one.';
COMMENT ON TRIGGER Trg_Clr_DetailKeysMoved ON Tbl_Clr_PhysicalPlace IS
    'Refuses changing the key of a physical place document rows name.';
COMMENT ON TRIGGER Trg_Clr_DetailKeysGone ON Tbl_Clr_DefineScruple IS
    'Refuses deleting a unit document rows name.';
COMMENT ON TRIGGER Trg_Clr_DetailKeysMoved ON Tbl_Clr_DefineScruple IS
    'Refuses changing the key of a unit document rows name.';
