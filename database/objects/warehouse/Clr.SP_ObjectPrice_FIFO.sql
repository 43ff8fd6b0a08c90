-- Values, first in first out, the automatically priced rows of one item in one warehouse of a fiscal year up
-- to a date, in one pass over the rows in document order with the item's price layers held in memory. A
-- receipt priced by hand opens a layer of its quantity and value (a standard item's issues are priced by hand
-- at their standard rates, Clr.SP_ObjectPrice_Standard, and take their quantity from the layers at that
-- value); an issue takes from the oldest layers that
-- still hold quantity (an issue made from a receipt, from that receipt's layer), each take valued at its
-- layer's unit value rounded to the rial, the last take of a layer at what the layer holds; a receipt made
-- from an issue (a return, a transfer's receipt) takes back what that issue took, newest layer first, past
-- what earlier rows made from it took, and opens a layer of its own; another automatically priced receipt
-- opens one at the newest layer's unit value (a surplus of a document valued at the last purchase, at the
-- latest purchase's); a receipt made from a conversion's or waste issue opens one at its share of that
-- issue's whole value, as in Clr.SP_ObjectPrice_Average. When the layers cannot give a row its whole quantity the item
-- stops with the row's message: a row is never valued at what was found. A transfer's source warehouse is
-- valued first (p_path, as in Clr.SP_ObjectPrice_Average). The layer records (Tbl_Clr_SubCardex) of a row are
-- written with its valuation, in both units (a take's second-unit quantity is its share of the row's); a row whose recorded value differs from the new one by 0.9 rial or less is left
-- as it is. Returns the messages that stop the item (empty when it was valued).
DROP FUNCTION IF EXISTS Clr.SP_ObjectPrice_FIFO(integer, integer, varchar, varchar, integer, integer, varchar, integer, integer[]);
CREATE FUNCTION Clr.SP_ObjectPrice_FIFO(p_company integer, p_user integer, p_start varchar, p_end varchar,
                                        p_cellar integer, p_object integer, p_date varchar, p_kind integer,
                                        p_path integer[] DEFAULT '{}')
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    w Clr.Typ_PricingWalk;
    v_walk Clr.Typ_PricingWalk[];  -- the item's rows in document order
    v_base integer;               -- the row the current one was made from
    v_at integer := 0;            -- the current row's place in the walk
    l_first integer := 1;         -- the oldest layer that may still hold quantity
    l_group integer[] := '{}';    -- the layers: opening row, quantity and value still held
    l_qty numeric[] := '{}';
    l_tot numeric[] := '{}';
    l_qty0 numeric[] := '{}';     -- and what it opened with, whose unit value each take is valued at
    l_tot0 numeric[] := '{}';
    l_n integer := 0;             -- (each set of arrays filled by place up to its length, not by appending)
    t_row integer[] := '{}';      -- what each row took from the layers and is still there to be taken back
    t_group integer[] := '{}';
    t_qty numeric[] := '{}';
    t_tot numeric[] := '{}';
    t_n integer := 0;
    n_group integer[];            -- the current row's takes
    n_qty numeric[];
    n_tot numeric[];
    n_n integer;
    v_need numeric;
    v_take numeric;
    v_amount numeric;
    v_v numeric;
    v_i integer;
    v_j integer;
    v_msg text := '';
    o_row integer[] := '{}';      -- stock-card rows to write
    o_tot numeric[] := '{}';
    o_kind integer[] := '{}';
    o_n integer := 0;
    r_row integer[] := '{}';      -- their layer records
    r_group integer[] := '{}';
    r_qty numeric[] := '{}';
    r_for numeric[] := '{}';      -- (in the second unit, the row's own share of its quantity)
    r_tot numeric[] := '{}';
    r_ratio integer[] := '{}';
    r_ref integer[] := '{}';      -- their stock-card row: its key, or minus its place among the rows to write
    r_n integer := 0;
    v_key integer;
    v_ranking integer;
    v_pending Clr.Typ_PricingCard[];  -- hand prices taken into the card with the valuations
    v_again boolean;
    v_shares numeric[];
    v_layer numeric;              -- what a layer's records of a row hold (a subquery in an expression would
                                  -- send every row's assignment through the executor, taken or not)
BEGIN
    -- A standard item's issues first get their standard price rows, which the walk takes as hand prices.
    IF (SELECT o.Standard FROM Tbl_Clr_DefineObject o WHERE o.RecNo = p_object AND o.Company + 0 = p_company) = 1 THEN
        v_msg := Clr.SP_ObjectPrice_Standard(p_company, p_user, p_start, p_cellar, p_object, p_date, p_kind);
        IF v_msg <> '' THEN
            RETURN v_msg;
        END IF;
    END IF;
    SELECT r.Walk, r.Ranking, r.Hand, r.Pending INTO v_walk, v_ranking, v_msg, v_pending
      FROM Clr.SP_PricingRows(p_company, p_start, p_cellar, p_object, p_date) r;
    IF v_msg <> '' THEN
        RETURN v_msg;
    END IF;

    FOREACH w IN ARRAY v_walk LOOP
        v_at := v_at + 1;
        n_group := '{}'; n_qty := '{}'; n_tot := '{}'; n_n := 0;
        v_need := w.PriValue;
        v_base := CASE WHEN NOT w.ByHand THEN w.BaseRow END;

        IF w.ByHand AND Clr.Fun_CardexDirection(w.Kind) > 0 THEN
            n_group := ARRAY[w.DRecNo]; n_qty := ARRAY[w.PriValue]; n_tot := ARRAY[w.Hand];
            v_need := 0;
        ELSIF v_base IS NOT NULL AND Clr.Fun_CardexDirection(w.Kind) > 0 AND w.IndexAdvert IN (1127, 1129) THEN
            -- A receipt made from a conversion's or waste issue: its share of the issue's whole value, the issue
            -- (of any item) valued first when it has none, in a layer of its own (Clr.Fun_PricingBaseShare).
            SELECT b.Messages, b.Again, coalesce(b.Amount, 0) INTO v_msg, v_again, v_amount
              FROM Clr.SP_PricingBase(p_company, p_user, p_start, p_end, v_base, p_kind, p_object, p_cellar, p_path,
                                      w.DRecNo) b;
            IF v_msg <> '' THEN
                RETURN v_msg;
            END IF;
            v_ranking := CASE WHEN v_again THEN NULL ELSE v_ranking END;
            -- (a base valued in this walk: what the card holds for it and what this run adds)
            FOR v_i IN 1 .. o_n LOOP
                v_amount := v_amount + CASE WHEN o_row[v_i] = v_base THEN o_tot[v_i] ELSE 0 END;
            END LOOP;
            v_amount := Clr.Fun_PricingBaseShare(p_company, v_base, w.DRecNo, nullif(v_amount, 0));
            IF v_amount IS NULL OR v_amount <= 0 THEN
                RETURN Clr.Fun_PricingRowLine(p_company, w.DRecNo);
            END IF;
            n_group := ARRAY[w.DRecNo]; n_qty := ARRAY[w.PriValue]; n_tot := ARRAY[v_amount];
            v_need := 0;
        ELSIF v_base IS NOT NULL AND Clr.Fun_CardexDirection(w.Kind) > 0 THEN
            -- Taken back from what the base took; a base elsewhere is valued first and read from its records.
            IF NOT (v_base = ANY (t_row)) THEN
                IF w.BaseCellar <> p_cellar AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject x
                                                           WHERE x.RefDRecNo = v_base AND x.Company + 0 = p_company
                                                             AND x.IsPrice + 0 = 1) THEN
                    IF w.BaseCellar = ANY (p_path) THEN
                        RETURN Clr.Fun_PricingRowLine(p_company, w.DRecNo) || E'\r\n'
                               || 'انتقال بین انبارها دور بسته دارد و قیمت نمی گیرد.';
                    END IF;
                    -- Valuing the base there is pricing that warehouse too.
                    v_msg := Clr.Fun_PricingCellarRefusal(ARRAY[w.BaseCellar], 'Pricing');
                    IF v_msg IS NOT NULL THEN
                        RETURN Clr.Fun_PricingRowLine(p_company, w.DRecNo) || E'\r\n' || v_msg;
                    END IF;
                    -- What this walk has valued goes to the card and layers first: the base there may be made
                    -- from one of its rows (a transfer there and back).
                    IF o_n > 0 OR r_n > 0 OR coalesce(cardinality(v_pending), 0) > 0 THEN
                        IF o_n > 0 THEN
                            v_ranking := coalesce(v_ranking, Clr.Fun_NextRanking(p_company, p_object));
                        END IF;
                        v_key := Clr.SP_PricingCardRows(p_company, p_cellar, p_object, v_pending, o_row, o_tot, o_kind,
                                                        v_ranking);
                        PERFORM Clr.SP_PricingLayerRows(p_company, v_key, r_group, r_qty, r_for, r_tot, r_ratio, r_ref);
                        PERFORM Clr.SP_SetIndexState(p_company, p_user, p_start, o_row, o_tot);
                        v_pending := '{}'; o_row := '{}'; o_tot := '{}'; o_kind := '{}'; o_n := 0;
                        r_row := '{}'; r_group := '{}'; r_qty := '{}'; r_for := '{}'; r_tot := '{}'; r_ratio := '{}';
                        r_ref := '{}'; r_n := 0;
                    END IF;
                    v_msg := Clr.SP_ObjectPrice_FIFO(p_company, p_user, p_start, p_end, w.BaseCellar, p_object,
                                                     w.BaseDate, p_kind, p_path || p_cellar);
                    IF v_msg <> '' THEN
                        RETURN v_msg;
                    END IF;
                    v_ranking := NULL;
                END IF;
                SELECT t_row || array_agg(v_base ORDER BY g.Ord), t_group || array_agg(g.RefGroup ORDER BY g.Ord),
                       t_qty || array_agg(g.Qty ORDER BY g.Ord), t_tot || array_agg(g.Tot ORDER BY g.Ord)
                  INTO t_row, t_group, t_qty, t_tot
                  FROM (SELECT s.RefGroup, sum(s.PriQty) AS Qty, sum(s.Tot) AS Tot, min(s.RecNo) AS Ord
                          FROM Tbl_Clr_CardexObject x
                          JOIN Tbl_Clr_SubCardex s ON s.RefCardex = x.RecNo AND s.Company + 0 = x.Company
                         WHERE x.RefDRecNo = v_base AND x.Company + 0 = p_company AND x.IsPrice + 0 = 1 AND s.Ratio = -1
                         GROUP BY s.RefGroup) g
                HAVING count(*) > 0;
                t_n := coalesce(cardinality(t_row), 0);
            END IF;
            FOR v_i IN REVERSE t_n .. 1 LOOP
                EXIT WHEN v_need <= 0;
                CONTINUE WHEN t_row[v_i] <> v_base OR t_qty[v_i] <= 0;
                v_take := least(v_need, t_qty[v_i]);
                v_amount := CASE WHEN v_take = t_qty[v_i] THEN t_tot[v_i] ELSE round(t_tot[v_i] * v_take / t_qty[v_i], 0) END;
                t_qty[v_i] := t_qty[v_i] - v_take;
                t_tot[v_i] := t_tot[v_i] - v_amount;
                v_need := v_need - v_take;
                n_tot[1] := coalesce(n_tot[1], 0) + v_amount;
            END LOOP;
            n_group := ARRAY[w.DRecNo]; n_qty := ARRAY[w.PriValue - v_need]; n_tot := ARRAY[coalesce(n_tot[1], 0)];
        ELSIF NOT w.ByHand AND Clr.Fun_CardexDirection(w.Kind) > 0 THEN
            -- A surplus at the last purchase: that purchase's unit value, in a layer of its own.
            v_j := NULL;
            IF w.Kind = 1012 THEN
                v_j := Clr.Fun_PricingLastPurchase(p_company, v_walk, v_at, ARRAY[1002]);
            END IF;
            v_i := CASE WHEN v_j IS NOT NULL THEN array_position(l_group, v_walk[v_j].DRecNo) END;
            IF v_i IS NOT NULL AND l_qty0[v_i] > 0 THEN
                n_group := ARRAY[w.DRecNo]; n_qty := ARRAY[w.PriValue];
                n_tot := ARRAY[round(l_tot0[v_i] * w.PriValue / l_qty0[v_i], 0)];
                v_need := 0;
            END IF;
            -- Another automatically priced receipt: the newest layer's unit value.
            FOR v_i IN REVERSE l_n .. 1 LOOP
                EXIT WHEN v_need <= 0;
                IF l_qty[v_i] > 0 THEN
                    n_group := ARRAY[w.DRecNo]; n_qty := ARRAY[w.PriValue];
                    n_tot := ARRAY[round(l_tot[v_i] * w.PriValue / l_qty[v_i], 0)];
                    v_need := 0;
                    EXIT;
                END IF;
            END LOOP;
        ELSE
            -- An issue: from the oldest layers, or from its base receipt's layer.
            WHILE l_first <= l_n AND l_qty[l_first] <= 0 LOOP
                l_first := l_first + 1;
            END LOOP;
            FOR v_i IN l_first .. l_n LOOP
                EXIT WHEN v_need <= 0;
                CONTINUE WHEN l_qty[v_i] <= 0 OR (v_base IS NOT NULL AND l_group[v_i] <> v_base);
                v_take := least(v_need, l_qty[v_i]);
                v_amount := CASE WHEN v_take = l_qty[v_i] THEN l_tot[v_i] ELSE round(l_tot0[v_i] * v_take / l_qty0[v_i], 0) END;
                l_qty[v_i] := l_qty[v_i] - v_take;
                l_tot[v_i] := l_tot[v_i] - v_amount;
                v_need := v_need - v_take;
                n_n := n_n + 1;
                n_group[n_n] := l_group[v_i]; n_qty[n_n] := v_take; n_tot[n_n] := v_amount;
            END LOOP;
        END IF;
        IF v_need > 0 THEN
            RETURN Clr.Fun_PricingRowLine(p_company, w.DRecNo) || E'\r\n' || 'موجودی لایه های قیمت کالا کافی نیست.';
        END IF;
        IF w.ByHand AND Clr.Fun_CardexDirection(w.Kind) < 0 AND cardinality(n_group) > 0 THEN
            -- An issue priced by hand (a standard item's at its rate) takes its quantity from the layers at
            -- its own value, shared by the quantities taken, so that the layers hold what the card holds.
            v_shares := CASE WHEN w.Hand > 0 THEN Clr.Fun_LargestRemainder(trim_scale(w.Hand), n_qty)
                             ELSE ARRAY(SELECT round(w.Hand * q / w.PriValue, 4) FROM unnest(n_qty) q) END;
            FOR v_j IN 1 .. cardinality(n_group) LOOP
                v_i := array_position(l_group, n_group[v_j]);
                l_tot[v_i] := l_tot[v_i] + n_tot[v_j] - v_shares[v_j];
                n_tot[v_j] := v_shares[v_j];
            END LOOP;
        END IF;

        IF Clr.Fun_CardexDirection(w.Kind) > 0 AND cardinality(n_group) > 0 THEN
            l_n := l_n + 1;
            l_group[l_n] := n_group[1]; l_qty[l_n] := n_qty[1]; l_tot[l_n] := n_tot[1];
            l_qty0[l_n] := n_qty[1]; l_tot0[l_n] := n_tot[1];
        ELSE
            FOR v_j IN 1 .. coalesce(cardinality(n_group), 0) LOOP
                t_n := t_n + 1;
                t_row[t_n] := w.DRecNo; t_group[t_n] := n_group[v_j]; t_qty[t_n] := n_qty[v_j]; t_tot[t_n] := n_tot[v_j];
            END LOOP;
        END IF;

        v_v := 0;
        FOREACH v_amount IN ARRAY n_tot LOOP
            v_v := v_v + v_amount;
        END LOOP;
        IF w.ByHand THEN
            IF Clr.Fun_CardexDirection(w.Kind) > 0 AND NOT w.Layers THEN
                r_n := r_n + 1;
                r_row[r_n] := w.DRecNo; r_group[r_n] := w.DRecNo; r_qty[r_n] := w.PriValue;
                r_for[r_n] := coalesce(w.ForValue, 0);
                r_tot[r_n] := w.Hand; r_ratio[r_n] := 1; r_ref[r_n] := w.Cardex;
            ELSIF Clr.Fun_CardexDirection(w.Kind) < 0 THEN
                -- Its takes; once recorded, the change of each layer's amount when its price changed.
                FOR v_j IN 1 .. cardinality(n_group) LOOP
                    v_amount := n_tot[v_j];
                    IF w.Layers THEN
                        SELECT v_amount - coalesce(sum(s.Tot), 0) INTO v_amount
                          FROM Tbl_Clr_CardexObject x
                          JOIN Tbl_Clr_SubCardex s ON s.RefCardex = x.RecNo AND s.Company + 0 = x.Company
                         WHERE x.RefDRecNo = w.DRecNo AND x.Company + 0 = p_company AND x.IsPrice + 0 = 1
                           AND s.RefGroup = n_group[v_j];
                    END IF;
                    CONTINUE WHEN w.Layers AND v_amount = 0;
                    r_n := r_n + 1;
                    r_row[r_n] := w.DRecNo; r_group[r_n] := n_group[v_j];
                    r_qty[r_n] := CASE WHEN w.Layers THEN 0 ELSE n_qty[v_j] END;
                    r_for[r_n] := CASE WHEN NOT w.Layers AND w.PriValue > 0
                                       THEN round(n_qty[v_j] * coalesce(w.ForValue, 0) / w.PriValue, 4) ELSE 0 END;
                    r_tot[r_n] := v_amount; r_ratio[r_n] := -1; r_ref[r_n] := w.Cardex;
                END LOOP;
            END IF;
        ELSIF w.PriValue > 0 THEN
            IF v_v <= 0 THEN
                RETURN Clr.Fun_PricingRowLine(p_company, w.DRecNo);
            END IF;
            IF w.Engines = 0 OR abs(v_v - w.Engine) > 0.9 THEN
                IF w.Kind = 1160 THEN
                    v_msg := Clr.Fun_PricingClosingRefusal(p_company, p_start, w.DRecNo);
                    IF v_msg IS NOT NULL THEN
                        RETURN v_msg;
                    END IF;
                END IF;
                o_n := o_n + 1;
                o_row[o_n] := w.DRecNo;
                o_tot[o_n] := v_v - w.Engine;
                o_kind[o_n] := CASE WHEN w.Engines = 0 THEN p_kind ELSE 3 END;
                -- A first valuation records its takes; a correction the change of each layer's amount.
                FOR v_j IN 1 .. cardinality(n_group) LOOP
                    r_n := r_n + 1;
                    r_row[r_n] := w.DRecNo; r_group[r_n] := n_group[v_j];
                    r_qty[r_n] := CASE WHEN w.Engines = 0 THEN n_qty[v_j] ELSE 0 END;
                    r_for[r_n] := CASE WHEN w.Engines = 0 AND w.PriValue > 0
                                       THEN round(n_qty[v_j] * coalesce(w.ForValue, 0) / w.PriValue, 4) ELSE 0 END;
                    r_tot[r_n] := n_tot[v_j];
                    IF w.Engines <> 0 THEN
                        SELECT coalesce(sum(s.Tot), 0) INTO v_layer
                          FROM Tbl_Clr_CardexObject x
                          JOIN Tbl_Clr_SubCardex s ON s.RefCardex = x.RecNo AND s.Company + 0 = x.Company
                         WHERE x.RefDRecNo = w.DRecNo AND x.Company + 0 = p_company AND x.IsPrice + 0 = 1
                           AND s.RefGroup = n_group[v_j];
                        r_tot[r_n] := r_tot[r_n] - v_layer;
                    END IF;
                    r_ratio[r_n] := Clr.Fun_CardexDirection(w.Kind); r_ref[r_n] := -o_n;
                END LOOP;
            END IF;
        END IF;
    END LOOP;

    IF cardinality(o_row) > 0 THEN
        v_ranking := coalesce(v_ranking, Clr.Fun_NextRanking(p_company, p_object));
    END IF;
    v_key := Clr.SP_PricingCardRows(p_company, p_cellar, p_object, v_pending, o_row, o_tot, o_kind, v_ranking);
    PERFORM Clr.SP_PricingLayerRows(p_company, v_key, r_group, r_qty, r_for, r_tot, r_ratio, r_ref);
    IF cardinality(o_row) > 0 THEN
        PERFORM Clr.SP_SetIndexState(p_company, p_user, p_start, o_row, o_tot);
    END IF;
    RETURN '';
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ObjectPrice_FIFO(integer, integer, varchar, varchar, integer, integer, varchar, integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_ObjectPrice_FIFO IS
    'Values the automatically priced rows of an item in a warehouse first in, first out through price layers. Called by Clr.SP_PriceItem.';
