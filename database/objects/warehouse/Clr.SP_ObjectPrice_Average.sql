-- Values, at the moving weighted average, the automatically priced rows of one item in one warehouse of a
-- fiscal year up to a date, in one pass over the rows in document order (read in one statement, valued in
-- memory, written in one) with the running quantity and amount of the stock before each row. A row made
-- from a base row of the same item (a return, a transfer's receipt) takes the base's unit value, the base
-- valued first when it lies in another warehouse (p_path: the warehouses of the calls that led here, so
-- that a circle of transfers ends with its message). An issue made from a base row (a return to the
-- supplier) goes out at the average in two card rows when the base's value differs from it by more than
-- 0.9 rial: the base's value and the difference as a correction (kind 3), which the posting puts apart. An issue
-- when there is no stock takes the last known unit value: its own earlier one, the latest issue's before it,
-- then last year's latest priced row. Values are rounded to three decimals; a row whose recorded value
-- differs from the new one by 0.9 rial or less is left as it is, so that a second run writes nothing. A
-- surplus of a document valued at the last purchase takes the latest purchase's unit value before it. A
-- receipt made from a conversion's or waste issue takes its share of that issue's whole value, the issue valued
-- first when it lies elsewhere (Clr.SP_PricingBase): the receipts made from one issue share its value by their
-- main-unit quantities so that their rials add up to it exactly (Clr.Fun_PricingBaseShare).
-- Returns the messages that stop the item (empty when it was valued).
DROP FUNCTION IF EXISTS Clr.SP_ObjectPrice_Average(integer, integer, varchar, varchar, integer, integer, varchar, integer, integer[]);
CREATE FUNCTION Clr.SP_ObjectPrice_Average(p_company integer, p_user integer, p_start varchar, p_end varchar,
                                           p_cellar integer, p_object integer, p_date varchar, p_kind integer,
                                           p_path integer[] DEFAULT '{}')
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    w Clr.Typ_PricingWalk;
    v_walk Clr.Typ_PricingWalk[];  -- the item's rows in document order
    v_rows integer[] := '{}';     -- the walk so far: row, direction, quantity, recorded amount
    v_dir integer[] := '{}';
    v_qty numeric[] := '{}';
    v_val numeric[] := '{}';
    v_n integer := 0;             -- (their length: filled by place, not by appending)
    v_q numeric := 0;             -- stock before the current row
    v_t numeric := 0;
    v_v numeric;
    v_unit numeric;
    v_base numeric;               -- an issue's value at its base row's unit value
    v_i integer;
    v_msg text := '';
    v_out_row integer[] := '{}';  -- rows to write
    v_out_tot numeric[] := '{}';
    v_out_kind integer[] := '{}';
    v_out_n integer := 0;
    v_ranking integer;
    v_pending Clr.Typ_PricingCard[];  -- hand prices taken into the card with the valuations
    v_again boolean;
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
        v_v := NULL;
        IF w.ByHand THEN
            v_v := w.Hand;
        ELSE
            v_base := NULL;
            IF w.BaseRow IS NOT NULL AND w.Kind BETWEEN 1001 AND 1080 AND w.IndexAdvert IN (1127, 1129) THEN
                -- A receipt made from a conversion's or waste issue takes its share of the issue's whole value,
                -- the issue (of any item) valued first when it has none (Clr.Fun_PricingBaseShare).
                v_i := array_position(v_rows, w.BaseRow);
                IF v_i IS NOT NULL THEN
                    v_unit := v_val[v_i];
                ELSE
                    SELECT b.Messages, b.Again, b.Amount INTO v_msg, v_again, v_unit
                      FROM Clr.SP_PricingBase(p_company, p_user, p_start, p_end, w.BaseRow, p_kind, p_object, p_cellar,
                                              p_path, w.DRecNo) b;
                    IF v_msg <> '' THEN
                        RETURN v_msg;
                    END IF;
                    v_ranking := CASE WHEN v_again THEN NULL ELSE v_ranking END;
                END IF;
                v_v := Clr.Fun_PricingBaseShare(p_company, w.BaseRow, w.DRecNo, v_unit);
                IF v_v IS NULL OR v_v <= 0 THEN
                    RETURN Clr.Fun_PricingRowLine(p_company, w.DRecNo);
                END IF;
            ELSIF w.BaseRow IS NOT NULL AND w.Kind BETWEEN 1001 AND 1160 THEN
                -- A receipt made from a base row takes the base's unit value; an issue made from one (a
                -- return to the supplier) goes out at the average, the base's value kept beside it.
                v_i := array_position(v_rows, w.BaseRow);
                IF v_i IS NOT NULL THEN
                    v_unit := CASE WHEN v_qty[v_i] > 0 THEN v_val[v_i] / v_qty[v_i] END;
                ELSE
                    IF w.BaseCellar <> p_cellar AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject x
                                                               WHERE x.RefDRecNo = w.BaseRow AND x.Company + 0 = p_company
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
                        -- What this walk has valued goes to the card first: the base there may be made from
                        -- one of its rows (a transfer there and back).
                        IF v_out_n > 0 OR coalesce(cardinality(v_pending), 0) > 0 THEN
                            IF v_out_n > 0 THEN
                                v_ranking := coalesce(v_ranking, Clr.Fun_NextRanking(p_company, p_object));
                            END IF;
                            PERFORM Clr.SP_PricingCardRows(p_company, p_cellar, p_object, v_pending, v_out_row,
                                                           v_out_tot, v_out_kind, v_ranking);
                            PERFORM Clr.SP_SetIndexState(p_company, p_user, p_start, v_out_row, v_out_tot);
                            v_pending := '{}'; v_out_row := '{}'; v_out_tot := '{}'; v_out_kind := '{}';
                            v_out_n := 0;
                        END IF;
                        v_msg := Clr.SP_ObjectPrice_Average(p_company, p_user, p_start, p_end, w.BaseCellar, p_object,
                                                            w.BaseDate, p_kind, p_path || p_cellar);
                        IF v_msg <> '' THEN
                            RETURN v_msg;
                        END IF;
                        v_ranking := NULL;
                    END IF;
                    SELECT CASE WHEN w.BaseQty > 0 THEN sum(x.Tot) / w.BaseQty END INTO v_unit
                      FROM Tbl_Clr_CardexObject x
                     WHERE x.RefDRecNo = w.BaseRow AND x.Company + 0 = p_company AND x.IsPrice + 0 = 1;
                END IF;
                IF w.Kind > 1080 THEN
                    v_base := CASE WHEN v_unit > 0 THEN round(v_unit * w.PriValue, 3) END;
                ELSIF v_unit IS NULL OR v_unit <= 0 THEN
                    RETURN Clr.Fun_PricingRowLine(p_company, w.DRecNo);
                ELSE
                    v_v := round(v_unit * w.PriValue, 3);
                END IF;
            END IF;
            IF v_v IS NULL AND w.PriValue > 0 THEN
                v_i := NULL;
                IF w.Kind = 1012 THEN
                    v_i := Clr.Fun_PricingLastPurchase(p_company, v_walk, v_n + 1, ARRAY[1001, 1002]);
                END IF;
                IF v_i IS NOT NULL AND v_qty[v_i] > 0 THEN
                    -- A surplus at the last purchase's unit value.
                    v_v := round(v_val[v_i] * w.PriValue / v_qty[v_i], 3);
                ELSIF v_q > 0 THEN
                    v_v := round(v_t * w.PriValue / v_q, 3);
                ELSE
                    -- No stock: the last known unit value.
                    v_unit := CASE WHEN w.Engines > 0 AND w.Engine > 0 THEN w.Engine / w.PriValue END;
                    IF v_unit IS NULL THEN
                        FOR v_i IN REVERSE v_n .. 1 LOOP
                            IF v_dir[v_i] < 0 AND v_val[v_i] > 0 AND v_qty[v_i] > 0 THEN
                                v_unit := v_val[v_i] / v_qty[v_i];
                                EXIT;
                            END IF;
                        END LOOP;
                    END IF;
                    IF v_unit IS NULL THEN
                        SELECT sum(x.Tot) / nullif(sum(x.PriValue) FILTER (WHERE x.IndexKind <> 3), 0) INTO v_unit
                          FROM Tbl_Clr_CardexObject x
                         WHERE x.Company + 0 = p_company AND x.RefDRecNo = (
                               SELECT y.RefDRecNo FROM Tbl_Clr_CardexObject y
                                 JOIN Tbl_Clr_DetailDocument d ON d.Company = y.Company AND d.DRecNo = y.RefDRecNo
                                 JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                                WHERE y.Company = p_company AND y.RNObject = p_object AND y.RNCellar = p_cellar
                                  AND y.IsPrice = 1 AND y.Tot <> 0
                                  AND h.FiscalYear = (SELECT f.StartFiscalYear FROM Tbl_Main_DefineFiscalYear f
                                                       WHERE f.Company = p_company
                                                         AND f.EndFiscalYear COLLATE "C" < p_start COLLATE "C"
                                                       ORDER BY f.StartFiscalYear COLLATE "C" DESC LIMIT 1)
                                ORDER BY h.DocumentDate COLLATE "C" DESC, h.DayNo DESC, y.RecNo DESC LIMIT 1)
                           AND x.IsPrice + 0 = 1;
                    END IF;
                    IF v_unit IS NULL OR v_unit <= 0 THEN
                        RETURN Clr.Fun_PricingRowLine(p_company, w.DRecNo);
                    END IF;
                    v_v := round(v_unit * w.PriValue, 3);
                END IF;
            END IF;
            IF v_v IS NULL THEN
                v_v := w.Engine;
            ELSIF v_v <= 0 THEN
                RETURN Clr.Fun_PricingRowLine(p_company, w.DRecNo);
            ELSIF w.Engines = 0 OR abs(v_v - w.Engine) > 0.9 THEN
                IF w.Kind = 1160 THEN
                    v_msg := Clr.Fun_PricingClosingRefusal(p_company, p_start, w.DRecNo);
                    IF v_msg IS NOT NULL THEN
                        RETURN v_msg;
                    END IF;
                END IF;
                IF v_base > 0 AND abs(v_base - v_v) > 0.9 THEN
                    -- The base's value, and the difference from the average as a correction of its own.
                    v_out_n := v_out_n + 2;
                    v_out_row[v_out_n - 1] := w.DRecNo; v_out_row[v_out_n] := w.DRecNo;
                    v_out_tot[v_out_n - 1] := v_base - w.Engine; v_out_tot[v_out_n] := v_v - v_base;
                    v_out_kind[v_out_n - 1] := CASE WHEN w.Engines = 0 THEN p_kind ELSE 3 END;
                    v_out_kind[v_out_n] := 3;
                ELSE
                    v_out_n := v_out_n + 1;
                    v_out_row[v_out_n] := w.DRecNo;
                    v_out_tot[v_out_n] := v_v - w.Engine;
                    v_out_kind[v_out_n] := CASE WHEN w.Engines = 0 THEN p_kind ELSE 3 END;
                END IF;
            ELSE
                v_v := w.Engine;
            END IF;
        END IF;
        v_n := v_n + 1;
        v_rows[v_n] := w.DRecNo;
        v_dir[v_n] := Clr.Fun_CardexDirection(w.Kind);
        v_qty[v_n] := w.PriValue;
        v_val[v_n] := v_v;
        v_q := v_q + Clr.Fun_CardexDirection(w.Kind) * w.PriValue;
        v_t := v_t + Clr.Fun_CardexDirection(w.Kind) * v_v;
    END LOOP;

    IF cardinality(v_out_row) > 0 THEN
        v_ranking := coalesce(v_ranking, Clr.Fun_NextRanking(p_company, p_object));
    END IF;
    PERFORM Clr.SP_PricingCardRows(p_company, p_cellar, p_object, v_pending, v_out_row, v_out_tot, v_out_kind,
                                   v_ranking);
    IF cardinality(v_out_row) > 0 THEN
        PERFORM Clr.SP_SetIndexState(p_company, p_user, p_start, v_out_row, v_out_tot);
    END IF;
    RETURN '';
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ObjectPrice_Average(integer, integer, varchar, varchar, integer, integer, varchar, integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_ObjectPrice_Average IS
    'Values the automatically priced rows of an item in a warehouse at the moving weighted average. Called by Clr.SP_PriceItem.';
