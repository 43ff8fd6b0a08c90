-- Keeps Clr.Tbl_Stock by delta in the statement that changes document rows: each warehouse, item and place
-- moves by what its rows add less what they took away, under the stock row's lock, in key order so that two
-- savers never wait for each other in a circle. A figure that falls below zero by a change is refused, and
-- the statement with it, unless the warehouse and the kind of every row that took from it allow negative
-- stock, or the installation role's own code switched the check off for its transaction
-- (Main.SP_SwitchRule 'Clr.IsDisableTriggers'); no user's setting does. A saver who waited for another's
-- lock sees the figure that one left, so two users cannot both issue the last unit. The document save
-- moves the stock itself, once for the whole document, and switches this trigger off for its own row
-- statements ('Clr.DetailStock').
CREATE OR REPLACE FUNCTION Clr.Trg_Clr_DetailStock()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer[];
    v_cellar integer[];
    v_object integer[];
    v_place integer[];
    v_qty numeric[];
    v_kind integer[];
    v_bad record;
BEGIN
    IF Main.Fun_RuleSwitchedOff('Clr.DetailStock') THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'INSERT' THEN
        SELECT array_agg(n.Company), array_agg(n.DRNCellar), array_agg(n.RNObject), array_agg(coalesce(n.RNPhysical, 0)),
               array_agg(Clr.Fun_KindDirection(n.DIndexDocument) * n.PriValue), array_agg(n.DIndexDocument)
          INTO v_company, v_cellar, v_object, v_place, v_qty, v_kind
          FROM Clr_New_Rows n
         WHERE n.RNObject IS NOT NULL AND n.DRNCellar IS NOT NULL AND Clr.Fun_KindDirection(n.DIndexDocument) <> 0;
    ELSIF TG_OP = 'DELETE' THEN
        SELECT array_agg(o.Company), array_agg(o.DRNCellar), array_agg(o.RNObject), array_agg(coalesce(o.RNPhysical, 0)),
               array_agg(-Clr.Fun_KindDirection(o.DIndexDocument) * o.PriValue), array_agg(o.DIndexDocument)
          INTO v_company, v_cellar, v_object, v_place, v_qty, v_kind
          FROM Clr_Old_Rows o
         WHERE o.RNObject IS NOT NULL AND o.DRNCellar IS NOT NULL AND Clr.Fun_KindDirection(o.DIndexDocument) <> 0;
    ELSE
        SELECT array_agg(m.Company), array_agg(m.DRNCellar), array_agg(m.RNObject), array_agg(m.Place),
               array_agg(m.Qty), array_agg(m.Kind)
          INTO v_company, v_cellar, v_object, v_place, v_qty, v_kind
          FROM (SELECT n.Company, n.DRNCellar, n.RNObject, coalesce(n.RNPhysical, 0) AS Place,
                       Clr.Fun_KindDirection(n.DIndexDocument) * n.PriValue AS Qty, n.DIndexDocument AS Kind
                  FROM Clr_New_Rows n
                 WHERE n.RNObject IS NOT NULL AND n.DRNCellar IS NOT NULL
                   AND Clr.Fun_KindDirection(n.DIndexDocument) <> 0
                UNION ALL
                SELECT o.Company, o.DRNCellar, o.RNObject, coalesce(o.RNPhysical, 0),
                       -Clr.Fun_KindDirection(o.DIndexDocument) * o.PriValue, o.DIndexDocument
                  FROM Clr_Old_Rows o
                 WHERE o.RNObject IS NOT NULL AND o.DRNCellar IS NOT NULL
                   AND Clr.Fun_KindDirection(o.DIndexDocument) <> 0) m;
    END IF;
    IF v_company IS NULL THEN
        RETURN NULL;
    END IF;

    WITH m AS (SELECT * FROM unnest(v_company, v_cellar, v_object, v_place, v_qty, v_kind)
                         AS u(Company, RNCellar, RNObject, RNPhysical, Qty, Kind)),
    g AS (SELECT m.Company, m.RNCellar, m.RNObject, m.RNPhysical, sum(m.Qty) AS Delta,
                 array_agg(DISTINCT m.Kind) FILTER (WHERE m.Qty < 0) AS Takers
            FROM m GROUP BY m.Company, m.RNCellar, m.RNObject, m.RNPhysical
           HAVING sum(m.Qty) <> 0),
    moved AS (
        INSERT INTO Clr.Tbl_Stock AS s (Company, RNCellar, RNObject, RNPhysical, Qty)
        SELECT g.Company, g.RNCellar, g.RNObject, g.RNPhysical, g.Delta FROM g
         ORDER BY g.Company, g.RNCellar, g.RNObject, g.RNPhysical
        ON CONFLICT (Company, RNCellar, RNObject, RNPhysical) DO UPDATE SET Qty = s.Qty + EXCLUDED.Qty
        RETURNING s.Company, s.RNCellar, s.RNObject, s.RNPhysical, s.Qty)
    SELECT moved.*, g.Takers INTO v_bad
      FROM moved JOIN g USING (Company, RNCellar, RNObject, RNPhysical)
     WHERE moved.Qty < 0 AND g.Delta < 0
       AND (NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Clr_DefineCellar c WHERE c.RecNo = moved.RNCellar OFFSET 0) c
                         WHERE c.Company = moved.Company AND c.AllowNegative = 1)
            OR EXISTS (SELECT 1 FROM unnest(g.Takers) t(Kind)
                        WHERE NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Clr_SetupDocuments k
                                                                 WHERE k.IndexKind = t.Kind OFFSET 0) k
                                           WHERE k.Company = moved.Company
                                             AND k.AllowNegative = 1)))
     ORDER BY moved.Company, moved.RNCellar, moved.RNObject, moved.RNPhysical
     LIMIT 1;
    IF v_bad.Company IS NOT NULL AND NOT Main.Fun_RuleSwitchedOff('Clr.IsDisableTriggers') THEN
        RAISE EXCEPTION '%', 'موجودی کالای "'
            || coalesce((SELECT o.NameObject FROM (SELECT * FROM Tbl_Clr_DefineObject o
                                                           WHERE o.RecNo = v_bad.RNObject OFFSET 0) o
                          WHERE o.Company = v_bad.Company), '') || '" در انبار "'
            || coalesce((SELECT c.NameCellar FROM (SELECT * FROM Tbl_Clr_DefineCellar c
                                                           WHERE c.RecNo = v_bad.RNCellar OFFSET 0) c
                          WHERE c.Company = v_bad.Company), '') || '"' || E'\n'
            || 'برابر منفی ' || trim_scale(-v_bad.Qty)::text || ' عدد می شود!'
            USING ERRCODE = 'check_violation', HINT = 'clr_stock',
                  DETAIL = format('%s,%s,%s', v_bad.RNCellar, v_bad.RNObject, v_bad.RNPhysical);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Clr.Trg_Clr_DetailStock() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Clr_DetailStock_Insert AFTER INSERT ON Tbl_Clr_DetailDocument
    REFERENCING NEW TABLE AS Clr_New_Rows FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_DetailStock();
CREATE OR REPLACE TRIGGER Trg_Clr_DetailStock_Update AFTER UPDATE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS Clr_Old_Rows NEW TABLE AS Clr_New_Rows
    FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_DetailStock();
CREATE OR REPLACE TRIGGER Trg_Clr_DetailStock_Delete AFTER DELETE ON Tbl_Clr_DetailDocument
    REFERENCING OLD TABLE AS Clr_Old_Rows FOR EACH STATEMENT EXECUTE FUNCTION Clr.Trg_Clr_DetailStock();

COMMENT ON FUNCTION Clr.Trg_Clr_DetailStock IS
    'Moves the kept on-hand stock by the change of warehouse document rows, refusing stock below zero where forbidden. Trigger function of Trg_Clr_DetailStock_Insert, _Update and _Delete.';
COMMENT ON TRIGGER Trg_Clr_DetailStock_Insert ON Tbl_Clr_DetailDocument IS 'Moves the kept stock (Clr.Trg_Clr_DetailStock).';
COMMENT ON TRIGGER Trg_Clr_DetailStock_Update ON Tbl_Clr_DetailDocument IS 'Moves the kept stock (Clr.Trg_Clr_DetailStock).';
COMMENT ON TRIGGER Trg_Clr_DetailStock_Delete ON Tbl_Clr_DetailDocument IS 'Moves the kept stock (Clr.Trg_Clr_DetailStock).';
