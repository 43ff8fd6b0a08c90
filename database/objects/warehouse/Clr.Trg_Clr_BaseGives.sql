-- A warehouse document row that later documents took of (based on it or drawing on it) keeps at least what
-- they took, in the unit they are counted in (Clr.Fun_BaseTakes), and keeps its item and unit, whoever
-- writes: a base taken back from confirmation and edited would otherwise be left over-delivered. The
-- statement has locked the rows it changed, and a taker locks them before it counts, so what is summed here
-- is every take that can stand. Only rows that now give less, or changed item or unit, are looked at. A row
-- a later document is based on does not go either.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_BaseGives()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_bad record;
BEGIN
    IF TG_OP = 'DELETE' THEN
        SELECT p.Row, o.NameObject INTO v_bad
          FROM old_rows p
          LEFT JOIN LATERAL (SELECT * FROM Tbl_Clr_DefineObject o WHERE o.RecNo = p.RNObject OFFSET 0) o
              ON o.Company = p.Company
         WHERE Clr.Fun_WarehouseBase(p.DIndexDocument)
           AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument b
                        WHERE b.Company = p.Company AND b.RecNoAdvert = p.DRecNo AND b.IndexAdvert = p.DIndexDocument
                          AND b.RecNoAdvert > 0)
         ORDER BY p.Row LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION USING ERRCODE = 'TL001', DETAIL = v_bad.Row::text, HINT = '119',
                MESSAGE = 'اسناد بعدی بر مبنای ردیف ' || v_bad.Row || ' (کالای "' || coalesce(v_bad.NameObject, '')
                          || '") صادر شده اند؛ ردیف قابل حذف نیست.';
        END IF;
        RETURN NULL;
    END IF;
    -- The posting's marking of states and references changes no item, unit or quantity.
    IF Main.Fun_RuleSwitchedOff('Clr.StateOnly') THEN
        RETURN NULL;
    END IF;
    -- (a change's old rows paired with their rows as the statement left them, each looked up by its key:
    -- linear, and the plan kept for the function serves a statement of any size)
    WITH changed AS (
        SELECT p.Company, p.DRecNo, p.RefRecNo, p.DIndexDocument, p.RNObject, n.Row, n.RNScruple, n.PriValue,
               n.ForValue, p.RNObject IS DISTINCT FROM n.RNObject OR p.RNScruple IS DISTINCT FROM n.RNScruple AS Moved
          FROM old_rows p
          JOIN LATERAL (SELECT n.Company, n.Row, n.RNObject, n.RNScruple, n.PriValue, n.ForValue FROM Tbl_Clr_DetailDocument n
                         WHERE n.DRecNo = p.DRecNo OFFSET 0) n ON n.Company = p.Company
         WHERE Clr.Fun_WarehouseBase(p.DIndexDocument)
           -- A service line gives no quantity: what names it is a link (a product receipt of what it made).
           AND coalesce(p.KindOfService, 0) <> 2
           AND (p.RNObject IS DISTINCT FROM n.RNObject OR p.RNScruple IS DISTINCT FROM n.RNScruple
                OR n.PriValue < p.PriValue OR n.ForValue < p.ForValue))
    SELECT c.Row, c.Moved, o.NameObject,
           round(CASE WHEN c.RNScruple = o.RNScruple THEN t.Pri ELSE t.Sec END, 3) AS Taken
      INTO v_bad
      FROM changed c
      -- Purchase invoices and stock movements take of a row apart (Clr.Fun_BaseTakes): it keeps what each
      -- side took, a kind of each side (1169, 0) standing for it.
      CROSS JOIN (VALUES (0), (1169)) f(Taker)
      CROSS JOIN LATERAL (SELECT count(*) AS Takers, coalesce(sum(b.Pri), 0) AS Pri, coalesce(sum(b.Sec), 0) AS Sec
                            FROM Clr.Fun_BaseTakes(c.Company, c.DIndexDocument, c.DRecNo, c.RNObject, true, f.Taker) b
                           WHERE b.TakerRecNo IS DISTINCT FROM c.RefRecNo) t
      LEFT JOIN LATERAL (SELECT * FROM Tbl_Clr_DefineObject o WHERE o.RecNo = c.RNObject OFFSET 0) o
          ON o.Company = c.Company
     WHERE t.Takers > 0
       AND (c.Moved OR round(CASE WHEN c.RNScruple = o.RNScruple THEN c.PriValue - t.Pri
                                  ELSE c.ForValue - t.Sec END, 3) < 0)
     ORDER BY c.Row, t.Pri DESC LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', DETAIL = v_bad.Row::text, HINT = '119',
            MESSAGE = CASE WHEN v_bad.Moved
                THEN 'اسناد بعدی بر مبنای ردیف ' || v_bad.Row || ' (کالای "' || coalesce(v_bad.NameObject, '')
                     || '") صادر شده اند؛ کالا و واحد آن قابل تغییر نیست.'
                ELSE 'از ردیف ' || v_bad.Row || ' (کالای "' || coalesce(v_bad.NameObject, '') || '") به مقدار '
                     || trim_scale(v_bad.Taken)::text || ' در اسناد بعدی برداشته شده است؛ مقدار ردیف کمتر از آن'
                     || ' نمی تواند باشد.' END;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_BaseGives() FROM PUBLIC;

DROP TRIGGER IF EXISTS Trg_Clr_BaseGives ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Clr_BaseGives AFTER UPDATE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows FOR EACH STATEMENT
    EXECUTE FUNCTION Clr.Trg_Clr_BaseGives();
DROP TRIGGER IF EXISTS Trg_Clr_BaseGivesDelete ON Tbl_Clr_DetailDocument;
CREATE TRIGGER Trg_Clr_BaseGivesDelete AFTER DELETE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS old_rows FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_BaseGives();

COMMENT ON FUNCTION Clr.Trg_Clr_BaseGives IS
    'Keeps a warehouse document row at least at what later documents took of it, with its item and unit, and keeps a row a later document is based on. Statement trigger of Tbl_Clr_DetailDocument.';
COMMENT ON TRIGGER Trg_Clr_BaseGives ON Tbl_Clr_DetailDocument IS
    'Keeps a base row at least at what later documents took of it, with its item and unit.';
COMMENT ON TRIGGER Trg_Clr_BaseGivesDelete ON Tbl_Clr_DetailDocument IS
    'Keeps a row a later document is based on.';
