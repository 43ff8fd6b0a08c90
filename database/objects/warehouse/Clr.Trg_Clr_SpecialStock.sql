-- Keeps Clr.Tbl_SpecialStock by delta in the statement that changes document rows: the stock of each
-- warehouse, item, place and attribute text (the row's SerialObject, trimmed) moves by what its rows add
-- less what they took away, under the stock row's lock, in key order. A figure of an item whose group keeps
-- the stock of its specials that falls below zero by a change is refused, and the statement with it, unless
-- the installation role's own code switched the check off for its transaction (Main.SP_SwitchRule
-- 'Clr.IsDisableTriggers'; the document save then checks the figures it moved at its end,
-- Clr.SP_CheckSpecialStock). A saver who waited for another's lock sees the figure that one left, so two
-- users cannot both issue the last units of one attribute.
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_SpecialStock()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_moves jsonb;
    v_bad record;
BEGIN
    -- The posting's and pricing's marking of states and references moves no item, place, attribute or
    -- quantity.
    IF TG_OP = 'UPDATE' AND Main.Fun_RuleSwitchedOff('Clr.StateOnly') THEN
        RETURN NULL;
    END IF;
    -- Each transition table exists only for the operations that have it; most rows carry no attribute.
    IF TG_OP <> 'DELETE' THEN
        SELECT jsonb_agg(m) INTO v_moves
          FROM (SELECT n.Company, n.DRNCellar AS RNCellar, n.RNObject, coalesce(n.RNPhysical, 0) AS RNPhysical,
                       btrim(n.SerialObject) AS SerialObject, Clr.Fun_KindDirection(n.DIndexDocument) * n.PriValue AS Qty
                  FROM Clr_New_Rows n
                 WHERE n.RNObject IS NOT NULL AND n.DRNCellar IS NOT NULL AND btrim(n.SerialObject) <> ''
                   AND Clr.Fun_KindDirection(n.DIndexDocument) <> 0) m;
    END IF;
    IF TG_OP <> 'INSERT' THEN
        SELECT coalesce(v_moves, '[]') || coalesce(jsonb_agg(m), '[]') INTO v_moves
          FROM (SELECT o.Company, o.DRNCellar AS RNCellar, o.RNObject, coalesce(o.RNPhysical, 0) AS RNPhysical,
                       btrim(o.SerialObject) AS SerialObject, -Clr.Fun_KindDirection(o.DIndexDocument) * o.PriValue AS Qty
                  FROM Clr_Old_Rows o
                 WHERE o.RNObject IS NOT NULL AND o.DRNCellar IS NOT NULL AND btrim(o.SerialObject) <> ''
                   AND Clr.Fun_KindDirection(o.DIndexDocument) <> 0) m;
    END IF;
    IF v_moves IS NULL OR v_moves = '[]' THEN
        RETURN NULL;
    END IF;

    WITH m AS (SELECT * FROM jsonb_to_recordset(v_moves)
                             AS x(Company integer, RNCellar integer, RNObject integer, RNPhysical integer,
                                  SerialObject varchar, Qty numeric)),
    g AS (SELECT m.Company, m.RNCellar, m.RNObject, m.SerialObject, m.RNPhysical, sum(m.Qty) AS Delta
            FROM m GROUP BY m.Company, m.RNCellar, m.RNObject, m.SerialObject, m.RNPhysical
           HAVING sum(m.Qty) <> 0),
    moved AS (
        INSERT INTO Clr.Tbl_SpecialStock AS s (Company, RNCellar, RNObject, SerialObject, RNPhysical, Qty)
        SELECT g.Company, g.RNCellar, g.RNObject, g.SerialObject, g.RNPhysical, g.Delta FROM g
         ORDER BY g.Company, g.RNCellar, g.RNObject, g.SerialObject, g.RNPhysical
        ON CONFLICT (Company, RNCellar, RNObject, SerialObject, RNPhysical) DO UPDATE SET Qty = s.Qty + EXCLUDED.Qty
        RETURNING s.Company, s.RNCellar, s.RNObject, s.SerialObject, s.RNPhysical, s.Qty)
    SELECT moved.* INTO v_bad
      FROM moved JOIN g USING (Company, RNCellar, RNObject, SerialObject, RNPhysical)
     WHERE moved.Qty < 0 AND g.Delta < 0 AND Clr.Fun_SpecialStockKept(moved.Company, moved.RNObject)
     ORDER BY moved.Company, moved.RNCellar, moved.RNObject, moved.SerialObject, moved.RNPhysical
     LIMIT 1;
    IF v_bad.Company IS NOT NULL AND NOT Main.Fun_RuleSwitchedOff('Clr.IsDisableTriggers') THEN
        RAISE EXCEPTION '%', Clr.Fun_SpecialStockMessage(v_bad.Company, v_bad.RNCellar, v_bad.RNObject,
                                                         v_bad.SerialObject, v_bad.Qty)
            USING ERRCODE = 'check_violation';
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_SpecialStock() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Clr_SpecialStock_Insert AFTER INSERT ON Tbl_Clr_DetailDocument
    REFERENCING NEW TABLE AS Clr_New_Rows FOR EACH STATEMENT WHEN (NOT Main.Fun_SparedRowRule('Clr.SpecialStock'))
    EXECUTE FUNCTION Clr.Trg_Clr_SpecialStock();
CREATE OR REPLACE TRIGGER Trg_Clr_SpecialStock_Update AFTER UPDATE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS Clr_Old_Rows NEW TABLE AS Clr_New_Rows
    FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_SpecialStock();
CREATE OR REPLACE TRIGGER Trg_Clr_SpecialStock_Delete AFTER DELETE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS Clr_Old_Rows FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_SpecialStock();

COMMENT ON FUNCTION Clr.Trg_Clr_SpecialStock IS
    'Moves the kept stock per attribute text by the change of document rows, refusing a kept attribute below zero. Trigger function of Trg_Clr_SpecialStock_Insert, _Update and _Delete.';
COMMENT ON TRIGGER Trg_Clr_SpecialStock_Insert ON Tbl_Clr_DetailDocument IS 'Moves the attribute stock (Clr.Trg_Clr_SpecialStock).';
COMMENT ON TRIGGER Trg_Clr_SpecialStock_Update ON Tbl_Clr_DetailDocument IS 'Moves the attribute stock (Clr.Trg_Clr_SpecialStock).';
COMMENT ON TRIGGER Trg_Clr_SpecialStock_Delete ON Tbl_Clr_DetailDocument IS 'Moves the attribute stock (Clr.Trg_Clr_SpecialStock).';
