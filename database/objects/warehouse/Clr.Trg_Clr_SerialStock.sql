-- Keeps Clr.Tbl_SerialStock by delta in the statement that changes stored serials: per item, serial and
-- warehouse, and in the total of all warehouses (RNCellar 0), under the stock rows' locks taken in key order
-- (the total first). A serial that would fall below zero anywhere is not in stock there; a piece (a
-- structure of kind 1) whose total would pass 1 is in stock already. Either refuses the statement, for every
-- writer: no switch turns this off. A saver who waited for another's lock sees the figure that one left, so
-- two users cannot both issue one serial.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_SerialStock()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_moves jsonb;
    v_bad record;
BEGIN
    -- Each transition table exists only for the operations that have it.
    IF TG_OP <> 'DELETE' THEN
        SELECT jsonb_agg(m) INTO v_moves
          FROM (SELECT n.Company, n.RNObject, n.SerialFix, n.SerialCounter, n.RNCellar, n.Direction * n.Qty AS Qty,
                       n.RNSerialBarcode
                  FROM Clr_New_Rows n
                 WHERE n.TagSystem = 1 AND n.Direction <> 0 AND n.RNCellar IS NOT NULL) m;
    END IF;
    IF TG_OP <> 'INSERT' THEN
        SELECT coalesce(v_moves, '[]') || coalesce(jsonb_agg(m), '[]') INTO v_moves
          FROM (SELECT o.Company, o.RNObject, o.SerialFix, o.SerialCounter, o.RNCellar, -o.Direction * o.Qty AS Qty,
                       o.RNSerialBarcode
                  FROM Clr_Old_Rows o
                 WHERE o.TagSystem = 1 AND o.Direction <> 0 AND o.RNCellar IS NOT NULL) m;
    END IF;
    IF v_moves IS NULL OR v_moves = '[]' THEN
        RETURN NULL;
    END IF;

    WITH m AS (SELECT x.*, b.Kind
                 FROM jsonb_to_recordset(v_moves) AS x(Company integer, RNObject integer, SerialFix varchar,
                                                      SerialCounter bigint, RNCellar integer, Qty numeric,
                                                      RNSerialBarcode integer)
                 JOIN Tbl_Clr_DefineSerialBarcode b ON b.RowId = x.RNSerialBarcode),
    g AS (SELECT m.Company, m.RNObject, m.SerialFix, m.SerialCounter, c.RNCellar, sum(m.Qty) AS Delta,
                 max(m.Kind) AS Kind
            FROM m CROSS JOIN LATERAL (VALUES (m.RNCellar), (0)) AS c(RNCellar)
           GROUP BY m.Company, m.RNObject, m.SerialFix, m.SerialCounter, c.RNCellar
          HAVING sum(m.Qty) <> 0),
    moved AS (
        INSERT INTO Clr.Tbl_SerialStock AS s (Company, RNObject, SerialFix, SerialCounter, RNCellar, Qty)
        SELECT g.Company, g.RNObject, g.SerialFix, g.SerialCounter, g.RNCellar, g.Delta FROM g
         ORDER BY g.Company, g.RNObject, g.SerialFix, g.SerialCounter, g.RNCellar
        ON CONFLICT (Company, RNObject, SerialFix, SerialCounter, RNCellar) DO UPDATE SET Qty = s.Qty + EXCLUDED.Qty
        RETURNING s.Company, s.RNObject, s.SerialFix, s.SerialCounter, s.RNCellar, s.Qty)
    SELECT moved.*, g.Delta, g.Kind INTO v_bad
      FROM moved JOIN g USING (Company, RNObject, SerialFix, SerialCounter, RNCellar)
     WHERE (moved.Qty < 0 AND g.Delta < 0) OR (moved.RNCellar = 0 AND g.Kind = 1 AND moved.Qty > 1 AND g.Delta > 0)
     ORDER BY moved.Company, moved.RNObject, moved.SerialFix, moved.SerialCounter, moved.RNCellar DESC
     LIMIT 1;
    IF v_bad.Company IS NOT NULL THEN
        RAISE EXCEPTION '%', 'سریال "' || v_bad.SerialFix
            || CASE WHEN v_bad.SerialCounter = 0 THEN '' ELSE v_bad.SerialCounter::text END || '" کالای "'
            || coalesce((SELECT o.NameObject FROM (SELECT * FROM Tbl_Clr_DefineObject o
                                                           WHERE o.RecNo = v_bad.RNObject OFFSET 0) o
                          WHERE o.Company = v_bad.Company), '') || '"'
            || CASE WHEN v_bad.Delta < 0 THEN
                   CASE WHEN v_bad.RNCellar = 0 THEN '' ELSE ' در انبار "'
                       || coalesce((SELECT c.NameCellar FROM (SELECT * FROM Tbl_Clr_DefineCellar c
                                                                      WHERE c.RecNo = v_bad.RNCellar OFFSET 0) c
                                     WHERE c.Company = v_bad.Company), '') || '"' END
                   || ' موجود نیست.'
               ELSE ' قبلا دریافت شده و موجود است.' END
            USING ERRCODE = 'check_violation', HINT = 'clr_serial',
                  DETAIL = format('%s,%s,%s', v_bad.RNObject, v_bad.SerialFix, v_bad.SerialCounter);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_SerialStock() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Clr_SerialStock_Insert AFTER INSERT ON Tbl_Clr_SerialObject
    REFERENCING NEW TABLE AS Clr_New_Rows FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_SerialStock();
CREATE OR REPLACE TRIGGER Trg_Clr_SerialStock_Update AFTER UPDATE ON Tbl_Clr_SerialObject
    REFERENCING OLD TABLE AS Clr_Old_Rows NEW TABLE AS Clr_New_Rows
    FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_SerialStock();
CREATE OR REPLACE TRIGGER Trg_Clr_SerialStock_Delete AFTER DELETE ON Tbl_Clr_SerialObject
    REFERENCING OLD TABLE AS Clr_Old_Rows FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_SerialStock();

COMMENT ON FUNCTION Clr.Trg_Clr_SerialStock IS
    'Moves the kept serial stock by the change of stored serials, refusing a serial not in stock or a piece received twice. Trigger function of Trg_Clr_SerialStock_Insert, _Update and _Delete.';
COMMENT ON TRIGGER Trg_Clr_SerialStock_Insert ON Tbl_Clr_SerialObject IS 'Moves the serial stock (Clr.Trg_Clr_SerialStock).';
COMMENT ON TRIGGER Trg_Clr_SerialStock_Update ON Tbl_Clr_SerialObject IS 'Moves the serial stock (Clr.Trg_Clr_SerialStock).';
COMMENT ON TRIGGER Trg_Clr_SerialStock_Delete ON Tbl_Clr_SerialObject IS 'Moves the serial stock (Clr.Trg_Clr_SerialStock).';
