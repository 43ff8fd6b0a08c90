-- Prices items of one warehouse up to a date, each by its method, in one call: the pricing run's batch. The
-- batch's checks are made once: right 1271 for actual pricing (price kind 2), 1311 for standard pricing
-- (kind 1), the fiscal year of the date, and the user's pricing flag on the warehouse (and on those valued on
-- the way, through transfers); the user and company come from the session. Then item by item, in the order
-- given: with p_skip an item the run passes by (Clr.Fun_PricingMustRun) is only named (Skipped); the item's
-- pricing lock is held to the end of the transaction, so two runs, or a run and a take-back, never
-- interleave on one item; an item a posting run holds, or without a method, is named with its message; any
-- other is valued by its method (Clr.SP_PricingItemRun). An item that stops is left as it was (its
-- valuations of this call are undone) and named with its messages (BreakPricing); the others are written.
-- Items of the moving average or FIFO whose valuation stays within their own rows of the warehouse are
-- deferred: once their checks are made and their locks taken, in the batch's order, up to the next item of
-- its own (or the end), their rows are read in one statement (Clr.Fun_PricingWalks), each is valued from
-- its walk in memory, and their stock-card rows, layer records and row states are written at once
-- (Clr.SP_PricingFlush): the tables' triggers and row history then run once for them. An item
-- whose rows were made from another warehouse's or another item's (a transfer, a disassembly) or from a
-- conversion's or waste issue, a standard item (its standard prices are written before its walk), one
-- priced by specific identification and those of a connection narrowed to a station
-- (Clr.SP_SetPricingStation: its product receipts alone) are valued and written on their own, after the
-- deferred items before them. Should the batch's write fail, its items are valued again one
-- by one, each written on its own, so that the failure is named by its item. An item that fails with an error (Failure, its code and
-- detail) ends the batch: the items before it are written, it is left as it was, and the items after it are
-- not returned (those already checked keep their locks to the end of the transaction).
CREATE OR REPLACE FUNCTION Clr.SP_PriceItems(p_cellar integer, p_objects integer[], p_date varchar,
                                             p_actual boolean, p_company integer DEFAULT NULL,
                                             p_skip boolean DEFAULT true)
RETURNS TABLE (RNObject integer, Skipped boolean, BreakPricing boolean, AllMessages text, Failure text,
               FailureCode text, FailureDetail text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_year record;
    v_kind integer := CASE WHEN p_actual THEN 2 ELSE 1 END;
    v_n integer := coalesce(cardinality(p_objects), 0);
    v_station integer := coalesce(Clr.Fun_PricingStation(), 0);
    v_alone integer[];            -- items valued and written on their own
    v_items integer[];
    v_list integer[];             -- places of the items valued in the current pass
    v_on boolean;                 -- (whether their writes wait for the batch)
    v_deferred integer[] := '{}'; -- places (in the results) of the deferred items still to be valued
    v_waiting integer[] := '{}';  -- and of those valued whose writes wait for the batch
    v_object integer;
    v_style integer;
    v_name text;
    v_standard boolean;
    v_held text;
    v_defer boolean;
    v_end boolean;
    v_stop integer;               -- the place of the item that failed
    v_run record;
    v_i integer;
    v_j integer;
    -- The results, in the order of the items.
    r_object integer[] := '{}';
    r_style integer[] := '{}';
    r_skipped boolean[] := '{}';
    r_break boolean[] := '{}';
    r_messages text[] := '{}';
    r_failure text[] := '{}';
    r_code text[] := '{}';
    r_detail text[] := '{}';
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN p_actual THEN 1271 ELSE 1311 END);
    v_year := Clr.Fun_PricingYear(v_actor.Company, p_date);
    PERFORM Clr.SP_RequirePricingCellar(p_cellar, 'Pricing');
    IF to_regclass('pg_temp.tmp_clr_pricingcards') IS NULL THEN
        CREATE TEMP TABLE Tmp_Clr_PricingCards (
            Ord integer GENERATED ALWAYS AS IDENTITY, Company integer, RNCellar integer, RNObject integer,
            Cards Clr.Typ_PricingCard[], Rows integer[], Tots numeric[], Kinds integer[], Prices integer[],
            Ranking integer, Key integer);
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingCards');
    IF to_regclass('pg_temp.tmp_clr_pricinglayers') IS NULL THEN
        CREATE TEMP TABLE Tmp_Clr_PricingLayers (
            Ord integer GENERATED ALWAYS AS IDENTITY, Company integer, Key integer, Groups integer[], Qtys numeric[],
            Fors numeric[], Tots numeric[], Ratios integer[], Refs integer[]);
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingLayers');
    IF to_regclass('pg_temp.tmp_clr_pricingstates') IS NULL THEN
        CREATE TEMP TABLE Tmp_Clr_PricingStates (
            Ord integer GENERATED ALWAYS AS IDENTITY, Company integer, UserID integer, Fiscal varchar,
            Rows integer[], Amounts numeric[]);
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingStates');
    IF to_regclass('pg_temp.tmp_clr_pricingwalks') IS NULL THEN
        CREATE TEMP TABLE Tmp_Clr_PricingWalks (RNCellar integer, RNObject integer, Fiscal varchar, Date varchar,
                                                Walk Clr.Typ_PricingWalk[]);
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingWalks');
    IF to_regclass('pg_temp.tmp_clr_pricingbatch') IS NULL THEN
        CREATE TEMP TABLE Tmp_Clr_PricingBatch (Deferred boolean);
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingBatch');
    -- The session's tables of the batch's writes, kept for its next batches (their plans with them); empty
    -- but after a failure in this transaction.
    DELETE FROM Tmp_Clr_PricingCards;
    DELETE FROM Tmp_Clr_PricingLayers;
    DELETE FROM Tmp_Clr_PricingStates;
    DELETE FROM Tmp_Clr_PricingBatch;
    DELETE FROM Tmp_Clr_PricingWalks;
    -- Rows made from a row of another warehouse or another item, or from a conversion's or waste issue,
    -- value that row first (Clr.SP_PricingBase), or read it.
    v_alone := ARRAY(SELECT DISTINCT d.RNObject FROM Tbl_Clr_DetailDocument d
                       JOIN Tbl_Clr_DetailDocument b ON b.Company = d.Company AND b.DRecNo = d.RecNoAdvert
                      WHERE d.Company = v_actor.Company AND d.RNObject = ANY (p_objects) AND d.DRNCellar = p_cellar
                        AND d.IndexAdvert BETWEEN 1001 AND 1160 AND d.RecNoAdvert > 0
                        AND (b.RNObject <> d.RNObject OR b.DRNCellar <> p_cellar
                             OR d.IndexAdvert IN (1008, 1127, 1129)));

    -- One turn past the last item values and writes what still waits.
    FOR v_at IN 1 .. v_n + 1 LOOP
        v_defer := false;
        v_end := v_at > v_n;
        IF NOT v_end THEN
            v_object := p_objects[v_at];
            IF p_skip AND NOT Clr.Fun_PricingMustRun(p_cellar, v_object, p_date, p_actual, false, p_company) THEN
                r_object := r_object || v_object; r_style := r_style || 0; r_skipped := r_skipped || true;
                r_break := r_break || false; r_messages := r_messages || ''::text;
                r_failure := r_failure || NULL::text; r_code := r_code || NULL::text; r_detail := r_detail || NULL::text;
                CONTINUE;
            END IF;
            PERFORM Clr.SP_LockPricing(v_actor.Company, v_object);
            SELECT o.StylePrice, o.NameObject, coalesce(o.Standard, 0) = 1 INTO v_style, v_name, v_standard
              FROM Tbl_Clr_DefineObject o WHERE o.RecNo = v_object AND o.Company + 0 = v_actor.Company;
            r_object := r_object || v_object; r_style := r_style || coalesce(v_style, 0); r_skipped := r_skipped || false;
            r_break := r_break || false; r_messages := r_messages || ''::text;
            r_failure := r_failure || NULL::text; r_code := r_code || NULL::text; r_detail := r_detail || NULL::text;
            v_i := cardinality(r_object);
            -- An item a posting run holds in the warehouse waits for that run.
            v_held := Clr.Fun_PostingHeld(v_actor.Company, v_object, p_cellar);
            IF v_held IS NOT NULL THEN
                r_break[v_i] := true;
                r_messages[v_i] := E'\r\n' || v_held;
                CONTINUE;
            END IF;
            IF coalesce(v_style, 0) NOT IN (1, 2, 3) THEN
                r_break[v_i] := true;
                r_messages[v_i] := E'\r\n' || 'روش قیمت گذاری کالای ' || '"' || coalesce(v_name, '') || '"'
                                   || ' تعیین نشده است.';
                CONTINUE;
            END IF;
            -- An item twice in the batch finds its first valuation written.
            v_defer := v_style IN (1, 2) AND NOT v_standard AND NOT (v_object = ANY (v_alone)) AND v_station = 0
                       AND NOT (v_object = ANY (r_object[1 : v_i - 1]));
            IF v_defer THEN
                -- Valued with the deferred items around it, once the batch comes to an item of its own or
                -- to its end: their checks and locks are taken first, in the batch's order (a deferred item's
                -- valuation reads and writes only its own rows, so no check of the others waits for it).
                v_deferred := v_deferred || v_i;
                CONTINUE;
            END IF;
        END IF;
        -- What is to be valued now, in the results' order: the deferred items gathered so far (their rows read
        -- at once, each valued from its walk in memory, then written at once), then this item of its own.
        FOR v_pass IN 1 .. 3 LOOP
            v_list := '{}';
            v_on := v_pass = 1;
            IF v_pass = 1 AND cardinality(v_deferred) > 0 THEN
                v_list := v_deferred;
                v_items := ARRAY(SELECT r_object[j] FROM unnest(v_deferred) AS j);
                INSERT INTO Tmp_Clr_PricingWalks (RNCellar, RNObject, Fiscal, Date, Walk)
                SELECT p_cellar, i.RNObject, v_year.StartFiscalYear, p_date, coalesce(w.Walk, '{}')
                  FROM unnest(v_items) AS i(RNObject)
                  LEFT JOIN (SELECT w.RNObject, array_agg(w.Walk ORDER BY w.Ord) AS Walk
                               FROM Clr.Fun_PricingWalks(v_actor.Company, v_year.StartFiscalYear, p_cellar, v_items,
                                                         p_date) WITH ORDINALITY AS w(RNObject, Walk, Ord)
                              GROUP BY w.RNObject) w ON w.RNObject = i.RNObject;
            ELSIF v_pass = 2 AND cardinality(v_waiting) > 0 THEN
                BEGIN
                    PERFORM Clr.SP_PricingFlush();
                EXCEPTION WHEN OTHERS THEN
                    -- Each item again on its own, so that the failure is its item's.
                    DELETE FROM Tmp_Clr_PricingCards;
                    DELETE FROM Tmp_Clr_PricingLayers;
                    DELETE FROM Tmp_Clr_PricingStates;
                    v_list := v_waiting;
                END;
                v_waiting := '{}';
            ELSIF v_pass = 3 AND NOT v_end AND v_stop IS NULL THEN
                v_list := ARRAY[v_i];
            END IF;
            FOREACH v_j IN ARRAY v_list LOOP
                v_run := Clr.SP_PricingItemRun(v_actor.Company, v_actor.UserID, v_year.StartFiscalYear,
                                               v_year.EndFiscalYear, p_cellar, r_object[v_j], p_date, v_kind,
                                               r_style[v_j], v_on);
                r_break[v_j] := v_run.BreakPricing; r_messages[v_j] := v_run.AllMessages;
                r_failure[v_j] := v_run.Failure; r_code[v_j] := v_run.FailureCode;
                r_detail[v_j] := v_run.FailureDetail;
                IF v_run.Failure IS NOT NULL THEN
                    v_stop := v_j;
                    EXIT;
                ELSIF v_on AND NOT v_run.BreakPricing THEN
                    v_waiting := v_waiting || v_j;
                END IF;
            END LOOP;
            IF v_pass = 1 THEN
                DELETE FROM Tmp_Clr_PricingWalks;
                v_deferred := '{}';
            END IF;
        END LOOP;
        EXIT WHEN v_end OR v_stop IS NOT NULL;
    END LOOP;
    RETURN QUERY
    SELECT r_object[i], r_skipped[i], r_break[i], r_messages[i], r_failure[i], r_code[i], r_detail[i]
      FROM generate_subscripts(r_object, 1) i
     WHERE v_stop IS NULL OR i <= v_stop
     ORDER BY i;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_PriceItems(integer, integer[], varchar, boolean, integer, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_PriceItems(integer, integer[], varchar, boolean, integer, boolean) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_PriceItems IS
    'Prices items of a warehouse up to a date by their methods in one call, each item written whole or left as it was. Called by the pricing run (PricingData::fRunBatch), Clr.SP_PriceItem and the bench.';
