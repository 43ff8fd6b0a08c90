-- A warehouse row that sale rows are built on (RecNoAdvert, IndexAdvert its kind: a basis row of goods, or
-- the attribute values that measure an invoiced service) does not go, whoever writes and whatever the sale
-- row's status (a void document may be taken back from void); while sale rows that are not void take of its
-- goods it keeps its item and unit and gives at least what they took (Sal.Fun_BasisOpen). The warehouse
-- knows nothing of sale documents, so the sales module holds this on the warehouse's table. The statement
-- has locked the rows it changed and a sale save locks its basis rows before it counts, so what is read
-- here is every take that can stand.
CREATE OR REPLACE FUNCTION Sal.Trg_ClrDetail_SaleBasis()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_bad record;
BEGIN
    IF TG_OP = 'DELETE' THEN
        SELECT o.Row, b.NameObject, x.FinalNo INTO v_bad
          FROM Clr_Old_Rows o
          JOIN LATERAL (SELECT xh.FinalNo FROM Sal.Tbl_DetailDocument s
                          JOIN LATERAL (SELECT * FROM Sal.Tbl_HeadDocument xh WHERE xh.RecNo = s.RefRecNo OFFSET 0) xh
                              ON xh.Company = s.Company
                         WHERE s.Company = o.Company AND s.RecNoAdvert = o.DRecNo AND s.IndexAdvert = o.DIndexDocument
                           AND s.IndexAdvert NOT BETWEEN 3000 AND 3499
                         ORDER BY xh.DocumentDate, xh.DocumentNo LIMIT 1) x ON true
          LEFT JOIN LATERAL (SELECT * FROM Tbl_Clr_DefineObject b WHERE b.RecNo = o.RNObject OFFSET 0) b
              ON b.Company = o.Company
         ORDER BY o.Company, o.Row LIMIT 1;
        IF FOUND THEN
            RAISE EXCEPTION USING ERRCODE = 'TL001', DETAIL = v_bad.Row::text, HINT = '119',
                MESSAGE = 'سند فروش به شماره ' || coalesce(v_bad.FinalNo, '') || ' بر مبنای ردیف ' || v_bad.Row
                          || ' (کالای "' || coalesce(v_bad.NameObject, '') || '") صادر شده است؛ ردیف قابل حذف نیست.';
        END IF;
        RETURN NULL;
    END IF;
    -- The posting's marking of states and references changes no item, unit, kind or quantity.
    IF Main.Fun_RuleSwitchedOff('Clr.StateOnly') THEN
        RETURN NULL;
    END IF;

    -- (a change's old rows paired with their rows as the statement left them, each looked up by its key:
    -- linear, and the plan kept for the function serves a statement of any size)
    SELECT n.Row, b.NameObject, n.Moved, f.Taken INTO v_bad
      FROM (SELECT n.Company, n.DRecNo, n.Row, n.RNObject, n.DIndexDocument,
                   p.RNObject IS DISTINCT FROM n.RNObject OR p.RNScruple IS DISTINCT FROM n.RNScruple
                   OR p.DIndexDocument IS DISTINCT FROM n.DIndexDocument AS Moved
              FROM Clr_Old_Rows p
              JOIN LATERAL (SELECT n.Company, n.DRecNo, n.Row, n.RNObject, n.RNScruple, n.DIndexDocument, n.PriValue,
                                   n.ForValue
                              FROM Tbl_Clr_DetailDocument n
                             WHERE n.DRecNo = p.DRecNo OFFSET 0) n ON n.Company = p.Company
             WHERE p.RNObject IS DISTINCT FROM n.RNObject OR p.RNScruple IS DISTINCT FROM n.RNScruple
                OR p.DIndexDocument IS DISTINCT FROM n.DIndexDocument
                OR n.PriValue < p.PriValue OR n.ForValue < p.ForValue) n
      JOIN LATERAL (SELECT o.TakenBySale AS Taken, o.OpenQty FROM Sal.Fun_BasisOpen(n.Company, n.DIndexDocument, ARRAY[n.DRecNo]) o) f
        ON n.DIndexDocument NOT BETWEEN 3000 AND 3499
      LEFT JOIN LATERAL (SELECT * FROM Tbl_Clr_DefineObject b WHERE b.RecNo = n.RNObject OFFSET 0) b
          ON b.Company = n.Company
     WHERE f.Taken > 0 AND (n.Moved OR f.OpenQty < 0)
     ORDER BY n.Company, n.Row LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION USING ERRCODE = 'TL001', DETAIL = v_bad.Row::text, HINT = '119',
            MESSAGE = CASE WHEN v_bad.Moved
                THEN 'اسناد فروش بر مبنای ردیف ' || v_bad.Row || ' (کالای "' || coalesce(v_bad.NameObject, '')
                     || '") صادر شده اند؛ کالا و واحد آن قابل تغییر نیست.'
                ELSE 'از ردیف ' || v_bad.Row || ' (کالای "' || coalesce(v_bad.NameObject, '') || '") به مقدار '
                     || trim_scale(v_bad.Taken)::text || ' در اسناد فروش برداشته شده است؛ مقدار ردیف کمتر از آن'
                     || ' نمی تواند باشد.' END;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_ClrDetail_SaleBasis() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_SaleBasis_Update AFTER UPDATE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS Clr_Old_Rows NEW TABLE AS Clr_New_Rows
    FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_ClrDetail_SaleBasis();
CREATE OR REPLACE TRIGGER Trg_Sal_SaleBasis_Delete AFTER DELETE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS Clr_Old_Rows FOR EACH STATEMENT EXECUTE FUNCTION Sal.Trg_ClrDetail_SaleBasis();

COMMENT ON FUNCTION Sal.Trg_ClrDetail_SaleBasis IS
    'Keeps a warehouse row that sale rows are built on, with its item, unit and what they took of it. Statement trigger of Tbl_Clr_DetailDocument.';
COMMENT ON TRIGGER Trg_Sal_SaleBasis_Update ON Tbl_Clr_DetailDocument IS
    'A warehouse row keeps its item, unit and what sale rows took of it (Sal.Trg_ClrDetail_SaleBasis).';
COMMENT ON TRIGGER Trg_Sal_SaleBasis_Delete ON Tbl_Clr_DetailDocument IS
    'A warehouse row that sale rows are built on stays (Sal.Trg_ClrDetail_SaleBasis).';
