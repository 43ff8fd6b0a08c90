-- Settles the serial count of a tag (right 1293), under the tag's lock, once: for each serial-numbered item
-- of the tag, the serials counted at level 1 against the pieces the warehouse held at the period's date
-- (from the documents' serials, not today's stock). A counted serial not held goes into a surplus document
-- (1012), a held one not counted into a shortage document (1133), each row carrying its serials, both saved
-- through the warehouse save in the user's name (its serial checks apply: a surplus serial in stock in
-- another warehouse is refused), confirmed, marked as the system's and recorded on the tag, all in the
-- caller's transaction. Company and user are the session's; the warehouse must be the tag's. p_date, the
-- documents' date, defaults to the period's date. Returns the two documents' RecNo (0 for one not needed).
DROP FUNCTION IF EXISTS Clr.Sp_SaveConflictCellarSerial(integer, integer, integer, integer, text, text);
CREATE FUNCTION Clr.Sp_SaveConflictCellarSerial(p_header integer, p_company integer, p_user integer,
                                                p_cellar integer, p_year text, p_date text DEFAULT NULL,
                                                OUT RNExcess integer, OUT RNLack integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_company integer := v_actor.Company;
    v_tag record;
    v_date text;
    v_lines jsonb;
    v_kind integer;
    v_recno integer;
    v_excess integer := 0;
    v_lack integer := 0;
BEGIN
    PERFORM Clr.SP_RequireRight(1293);
    v_tag := Clr.Fun_LockedTag(v_company, p_header);
    v_date := coalesce(nullif(btrim(p_date), ''), v_tag.DatePeriod);
    IF p_cellar IS DISTINCT FROM v_tag.RNCellar THEN
        RAISE EXCEPTION 'انبار با انبار تگ یکسان نیست.' USING ERRCODE = 'check_violation';
    END IF;
    PERFORM Clr.SP_LockOpenSerialCount(v_company, p_header, 'اسناد انبارگردانی این تگ قبلا صادر شده است.');
    PERFORM Clr.SP_CheckCountDate(v_company, v_tag.FiscalYear, v_date);

    -- Serials held and counted, side by side, per serial-numbered item of the tag.
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_SerialConflict (Kind integer, RNObject integer, RNScruple integer,
        RNSerialBarcode integer, SerialFix varchar(100), SerialCounter bigint) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_SerialConflict');
    TRUNCATE pg_temp.Tmp_Clr_SerialConflict;
    WITH items AS (
        SELECT DISTINCT o.RecNo AS RNObject, o.RNScruple,
               (SELECT b.RowId FROM Tbl_Clr_GroupObject g
                  JOIN Tbl_Clr_DefineSerialBarcode b ON b.Company = g.Company AND b.RNGroup = g.RNGroup
                 WHERE g.Company = v_company AND g.RNObject = o.RecNo AND b.IsActive = 1 AND b.Kind = 1
                   AND b.CreateDate <= v_date
                 ORDER BY b.CreateDate DESC, b.RowId DESC LIMIT 1) AS Structure
          FROM Tbl_Clr_DetailSupplyTag d
          JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
         WHERE d.Company = v_company AND d.RefRecNo = p_header AND o.Serial = 1),
    held AS (
        SELECT s.RNObject, s.SerialFix, s.SerialCounter,
               s.SerialFix || CASE WHEN s.SerialCounter > 0 THEN s.SerialCounter::text ELSE '' END AS Text
          FROM Tbl_Clr_SerialObject s
          JOIN Tbl_Clr_DetailDocument d ON d.Company = s.Company AND d.DRecNo = s.RefDRecNoClr
         WHERE s.Company = v_company AND s.TagSystem = 1 AND d.DRNCellar = v_tag.RNCellar
           AND d.DDocumentDate <= v_tag.DatePeriod AND d.DFiscalYear <= v_tag.FiscalYear
           AND s.RNObject IN (SELECT i.RNObject FROM items i)
         GROUP BY s.RNObject, s.SerialFix, s.SerialCounter
        HAVING sum(s.Direction * s.Qty) = 1),
    counted AS (
        SELECT c.RNObject, c.SerialNumber AS Text FROM Tbl_Clr_CountSerialObject c
         WHERE c.Company = v_company AND c.RefRecNo = p_header AND c.CountLevel = 1
           AND c.RNObject IN (SELECT i.RNObject FROM items i))
    INSERT INTO pg_temp.Tmp_Clr_SerialConflict
    SELECT 1133, h.RNObject, i.RNScruple, i.Structure, h.SerialFix, h.SerialCounter
      FROM held h JOIN items i ON i.RNObject = h.RNObject
     WHERE NOT EXISTS (SELECT 1 FROM counted c WHERE c.RNObject = h.RNObject AND c.Text = h.Text)
    UNION ALL
    -- A serial the documents knew keeps its parts; a new one is stored whole as its fixed part.
    SELECT 1012, c.RNObject, i.RNScruple, i.Structure, coalesce(k.SerialFix, c.Text), coalesce(k.SerialCounter, 0)
      FROM counted c JOIN items i ON i.RNObject = c.RNObject
      LEFT JOIN LATERAL (SELECT s.SerialFix, s.SerialCounter FROM Tbl_Clr_SerialObject s
                          WHERE s.Company = v_company AND s.TagSystem = 1 AND s.RNObject = c.RNObject
                            AND s.SerialFix || CASE WHEN s.SerialCounter > 0 THEN s.SerialCounter::text
                                                    ELSE '' END = c.Text
                          LIMIT 1) k ON true
     WHERE NOT EXISTS (SELECT 1 FROM held h WHERE h.RNObject = c.RNObject AND h.Text = c.Text);
    IF EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_SerialConflict x WHERE x.RNSerialBarcode IS NULL) THEN
        RAISE EXCEPTION 'ساختار سریال کالا تعریف نشده است.' USING ERRCODE = 'check_violation';
    END IF;

    FOREACH v_kind IN ARRAY ARRAY[1012, 1133] LOOP
        -- One row per item; its serials reach the save as the user's ticked scratch serials of that row,
        -- under row numbers below zero that no window's scratch rows use, gone with the transaction's end.
        DELETE FROM Tbl_Clr_TempSerialObject t
         WHERE t.Company = v_company AND t.UserID = v_actor.UserID AND t.TagSystem = 1 AND t.RefDRecNo < 0;
        INSERT INTO Tbl_Clr_TempSerialObject (TagSystem, RNSerialBarcode, RNObject, RefDRecNo, SerialFix,
                                              SerialCounter, UserID, Company, Selected)
        SELECT 1, x.RNSerialBarcode, x.RNObject, -x.RNObject, x.SerialFix, x.SerialCounter, v_actor.UserID,
               v_company, 1
          FROM pg_temp.Tmp_Clr_SerialConflict x WHERE x.Kind = v_kind;
        SELECT jsonb_agg(jsonb_build_object('AutoNumber', -x.RNObject, 'RNObject', x.RNObject,
                                            'RNScruple', x.RNScruple, 'Value', x.n, 'RNPhysical', v_tag.RNPhysical,
                                            'Des', 'سند انبارگردانی سریالی') ORDER BY x.RNObject)
          INTO v_lines
          FROM (SELECT c.RNObject, c.RNScruple, count(*) AS n FROM pg_temp.Tmp_Clr_SerialConflict c
                 WHERE c.Kind = v_kind GROUP BY c.RNObject, c.RNScruple) x;
        v_recno := Clr.SP_SaveCountDocument(v_company, v_actor.UserID, v_kind, v_tag.FiscalYear, v_tag.RNCellar,
                                            v_date, 0, 0, 'سند انبارگردانی سریالی', v_lines);
        DELETE FROM Tbl_Clr_TempSerialObject t
         WHERE t.Company = v_company AND t.UserID = v_actor.UserID AND t.TagSystem = 1 AND t.RefDRecNo < 0;
        IF v_kind = 1012 THEN
            v_excess := v_recno;
        ELSE
            v_lack := v_recno;
        END IF;
    END LOOP;
    -- Settled whether or not a document was needed, so one serial count is never settled twice.
    UPDATE Tbl_Clr_HeadSupplyTag t SET Status1 = 1, RNExcess1 = v_excess, RNLack1 = v_lack
     WHERE t.Company = v_company AND t.RecNo = p_header;
    RNExcess := v_excess;
    RNLack := v_lack;
END $$;
REVOKE ALL ON FUNCTION Clr.Sp_SaveConflictCellarSerial(integer, integer, integer, integer, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Sp_SaveConflictCellarSerial(integer, integer, integer, integer, text, text)
    TO tarvanel_user;

COMMENT ON FUNCTION Clr.Sp_SaveConflictCellarSerial IS
    'Issues the surplus and shortage documents of a tag''s serial count. Called by the serial count window.';
