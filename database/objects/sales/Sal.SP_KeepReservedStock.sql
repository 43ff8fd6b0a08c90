-- Keeps Sal.Tbl_ReservedStock by delta for some sale rows of a company, in the statement that changed them:
-- what each row held (Sal.Tbl_ReservedStockRow) is taken out and what it holds now (Sal.Fun_RowReservation)
-- put in, each warehouse and item under its figure's row lock, in key order so that two writers never wait
-- for each other in a circle. A figure that grows locks first the warehouse's stock rows of its item
-- (Clr.Tbl_Stock), as the warehouse's save and stock trigger lock them for an issue and in their key order,
-- before any figure's lock, as a delivery takes them: a reservation and an issue of another document wait
-- for each other. A figure of a named warehouse that grows past the warehouse's stock on hand (read after
-- those locks, so a clerk who waited sees what the other took) is refused
-- in a user's session, whatever function writes, unless the warehouse allows negative stock. The
-- installation role, under which no clerk works (installer, upgrades, fixtures), lays documents out as they
-- stand; the kept figure follows its writes too. Rows that name no warehouse reserve without a limit: no
-- warehouse's stock is theirs. p_may_hold, where the caller knows it: the rows of p_rows that can hold
-- anything now (null: all of them); the others only give back what they held.
DROP FUNCTION IF EXISTS Sal.SP_KeepReservedStock(integer, integer[]);
CREATE OR REPLACE FUNCTION Sal.SP_KeepReservedStock(p_company integer, p_rows integer[],
                                                    p_may_hold integer[] DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_fresh_rows integer[];
    v_fresh_cellar integer[];
    v_fresh_object integer[];
    v_fresh_qty numeric[];
    v_gone_cellar integer[];
    v_gone_object integer[];
    v_gone_qty numeric[];
    v_delta_cellar integer[];
    v_delta_object integer[];
    v_delta_qty numeric[];
    v_cellar integer[];
    v_object integer[];
    v_bad record;
BEGIN
    IF p_company IS NULL OR p_rows IS NULL OR cardinality(p_rows) = 0 THEN
        RETURN;
    END IF;
    -- Not asked of no rows: that question's plan, folded to nothing, would be made again at every call.
    IF cardinality(coalesce(p_may_hold, p_rows)) > 0 THEN
        SELECT array_agg(r.DRecNo), array_agg(r.RNCellar), array_agg(r.RNObject), array_agg(r.Qty)
          INTO v_fresh_rows, v_fresh_cellar, v_fresh_object, v_fresh_qty
          FROM Sal.Fun_RowReservation(p_company, coalesce(p_may_hold, p_rows)) r;
    END IF;
    WITH gone AS (DELETE FROM Sal.Tbl_ReservedStockRow k WHERE k.Company = p_company AND k.DRecNo = ANY (p_rows)
                  RETURNING k.RNCellar, k.RNObject, k.Qty)
    SELECT array_agg(g.RNCellar), array_agg(g.RNObject), array_agg(g.Qty) INTO v_gone_cellar, v_gone_object, v_gone_qty
      FROM gone g;
    IF v_fresh_rows IS NULL AND v_gone_cellar IS NULL THEN
        RETURN;
    END IF;
    INSERT INTO Sal.Tbl_ReservedStockRow (Company, DRecNo, RNCellar, RNObject, Qty)
    SELECT p_company, u.DRecNo, u.RNCellar, u.RNObject, u.Qty
      FROM unnest(v_fresh_rows, v_fresh_cellar, v_fresh_object, v_fresh_qty) u(DRecNo, RNCellar, RNObject, Qty);

    WITH m AS (SELECT u.RNCellar, u.RNObject, u.Qty
                 FROM unnest(v_fresh_cellar, v_fresh_object, v_fresh_qty) u(RNCellar, RNObject, Qty)
               UNION ALL
               SELECT u.RNCellar, u.RNObject, -u.Qty
                 FROM unnest(v_gone_cellar, v_gone_object, v_gone_qty) u(RNCellar, RNObject, Qty))
    SELECT array_agg(g.RNCellar), array_agg(g.RNObject), array_agg(g.Delta)
      INTO v_delta_cellar, v_delta_object, v_delta_qty
      FROM (SELECT m.RNCellar, m.RNObject, sum(m.Qty) AS Delta FROM m GROUP BY m.RNCellar, m.RNObject
             HAVING sum(m.Qty) <> 0) g;
    IF v_delta_cellar IS NULL THEN
        RETURN;
    END IF;

    PERFORM 1 FROM Clr.Tbl_Stock t
     WHERE t.Company = p_company
       AND (t.RNCellar, t.RNObject) IN (SELECT u.RNCellar, u.RNObject
                                          FROM unnest(v_delta_cellar, v_delta_object, v_delta_qty) u(RNCellar, RNObject, Qty)
                                         WHERE u.Qty > 0 AND u.RNCellar <> 0)
     ORDER BY t.RNCellar, t.RNObject, t.RNPhysical
       FOR NO KEY UPDATE OF t;

    WITH g AS (SELECT u.RNCellar, u.RNObject, u.Delta
                 FROM unnest(v_delta_cellar, v_delta_object, v_delta_qty) u(RNCellar, RNObject, Delta)),
    moved AS (
        INSERT INTO Sal.Tbl_ReservedStock AS s (Company, RNCellar, RNObject, Qty)
        SELECT p_company, g.RNCellar, g.RNObject, g.Delta FROM g ORDER BY g.RNObject, g.RNCellar
        ON CONFLICT (Company, RNObject, RNCellar) DO UPDATE SET Qty = s.Qty + EXCLUDED.Qty
        RETURNING s.RNCellar, s.RNObject)
    SELECT array_agg(moved.RNCellar), array_agg(moved.RNObject) INTO v_cellar, v_object
      FROM moved JOIN g USING (RNCellar, RNObject)
     WHERE g.Delta > 0 AND moved.RNCellar <> 0;
    IF v_cellar IS NULL OR Main.Fun_IsInstallationRole() THEN
        RETURN;
    END IF;

    -- A statement of its own: it sees the stock on hand as committed when the figure's lock was had.
    SELECT s.RNCellar, s.RNObject, s.Qty AS Reserved,
           coalesce((SELECT sum(t.Qty) FROM Clr.Tbl_Stock t
                      WHERE t.Company = p_company AND t.RNCellar = s.RNCellar AND t.RNObject = s.RNObject), 0) AS OnHand
      INTO v_bad
      FROM Sal.Tbl_ReservedStock s
      JOIN unnest(v_cellar, v_object) u(RNCellar, RNObject) ON u.RNCellar = s.RNCellar AND u.RNObject = s.RNObject
     WHERE s.Company = p_company
       AND s.Qty > coalesce((SELECT sum(t.Qty) FROM Clr.Tbl_Stock t
                              WHERE t.Company = p_company AND t.RNCellar = s.RNCellar AND t.RNObject = s.RNObject), 0)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_DefineCellar c
                        WHERE c.Company = p_company AND c.RecNo = s.RNCellar AND c.AllowNegative = 1)
     ORDER BY s.RNObject, s.RNCellar LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION '%', 'موجودی کالای "'
            || coalesce((SELECT o.NameObject FROM Tbl_Clr_DefineObject o
                          WHERE o.Company = p_company AND o.RecNo = v_bad.RNObject), '') || '" در انبار "'
            || coalesce((SELECT c.NameCellar FROM Tbl_Clr_DefineCellar c
                          WHERE c.Company = p_company AND c.RecNo = v_bad.RNCellar), '') || '" برای رزرو کافی نیست.'
            || E'\n' || 'موجودی ' || trim_scale(v_bad.OnHand)::text || '، رزرو شده با این سند '
            || trim_scale(v_bad.Reserved)::text
            USING ERRCODE = 'check_violation', HINT = 'sal_reserved_stock',
                  DETAIL = format('%s,%s', v_bad.RNCellar, v_bad.RNObject);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_KeepReservedStock(integer, integer[], integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_KeepReservedStock IS
    'Moves the kept reserved stock by the change of some sale rows, refusing a reservation past the stock on hand of a warehouse. Called by the reservation triggers of sale rows, headers, processes and warehouse rows.';
