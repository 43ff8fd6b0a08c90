-- Prices one item in one warehouse up to a date by the item's method (1 moving average, 2 FIFO, 3 specific
-- identification), in the caller's transaction: right 1271 for actual pricing (price kind 2), 1311 for
-- standard pricing (kind 1), and the user's pricing flag on the warehouse (and on those valued on the way,
-- through transfers); the user and company come from the session. The item's pricing lock is held to the
-- end of the transaction, so two runs, or a run and a take-back, never interleave on one item. An item that
-- stops is left as it was (its valuations of this call are undone) and its messages are returned:
-- BreakPricing is then true. A connection narrowed to a station (Clr.SP_SetPricingStation) values only
-- that station's product receipts (Clr.SP_ObjectPrice_Real).
-- Every statement of the pricing reads by key; scans are ruled out, since the card grows through a run
-- faster than its statistics follow, and a plan made when it was small would scan it for every row.
DROP FUNCTION IF EXISTS Clr.SP_PriceItem(integer, integer, varchar, boolean, integer);
CREATE FUNCTION Clr.SP_PriceItem(p_cellar integer, p_object integer, p_date varchar, p_actual boolean,
                                 p_company integer DEFAULT NULL, OUT BreakPricing boolean, OUT AllMessages text)
-- No sequential scans: the foreign-key checks of the cardex rows a run writes are planned once a session,
-- while the run has written few of them, and would scan the whole cardex for every row after (a FIFO run
-- of 20,000 rows takes 9 times as long without it). Every lookup its triggers make is indexable.
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp
    SET enable_seqscan = off AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_year record;
    v_style integer;
    v_name text;
    v_held text;
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN p_actual THEN 1271 ELSE 1311 END);
    v_year := Clr.Fun_PricingYear(v_actor.Company, p_date);
    PERFORM Clr.SP_RequirePricingCellar(p_cellar, 'Pricing');
    PERFORM Clr.SP_LockPricing(v_actor.Company, p_object);
    SELECT o.StylePrice, o.NameObject INTO v_style, v_name
      FROM Tbl_Clr_DefineObject o WHERE o.Company = v_actor.Company AND o.RecNo = p_object;
    BreakPricing := false;
    AllMessages := '';
    -- An item a posting run holds in the warehouse waits for that run.
    v_held := Clr.Fun_PostingHeld(v_actor.Company, p_object, p_cellar);
    IF v_held IS NOT NULL THEN
        BreakPricing := true;
        AllMessages := E'\r\n' || v_held;
        RETURN;
    END IF;
    IF coalesce(v_style, 0) NOT IN (1, 2, 3) THEN
        BreakPricing := true;
        AllMessages := E'\r\n' || 'روش قیمت گذاری کالای ' || '"' || coalesce(v_name, '') || '"' || ' تعیین نشده است.';
        RETURN;
    END IF;
    BEGIN
        -- A run narrowed to one station takes in only that station's product receipts.
        AllMessages := CASE WHEN Clr.Fun_PricingStation() > 0
            THEN Clr.SP_ObjectPrice_Real(v_actor.Company, v_year.StartFiscalYear, p_cellar, p_object, p_date,
                                         Clr.Fun_PricingStation())
            ELSE CASE v_style
            WHEN 1 THEN Clr.SP_ObjectPrice_Average(v_actor.Company, v_actor.UserID, v_year.StartFiscalYear,
                                                   v_year.EndFiscalYear, p_cellar, p_object, p_date,
                                                   CASE WHEN p_actual THEN 2 ELSE 1 END)
            WHEN 2 THEN Clr.SP_ObjectPrice_FIFO(v_actor.Company, v_actor.UserID, v_year.StartFiscalYear,
                                                v_year.EndFiscalYear, p_cellar, p_object, p_date,
                                                CASE WHEN p_actual THEN 2 ELSE 1 END)
            ELSE Clr.SP_ObjectPrice_Specific(v_actor.Company, v_actor.UserID, v_year.StartFiscalYear, p_cellar,
                                             p_object, p_date, CASE WHEN p_actual THEN 2 ELSE 1 END) END END;
        IF AllMessages <> '' THEN
            RAISE EXCEPTION USING ERRCODE = 'CLRBK', MESSAGE = AllMessages;
        END IF;
    EXCEPTION WHEN SQLSTATE 'CLRBK' THEN
        BreakPricing := true;
        AllMessages := SQLERRM;
    END;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_PriceItem(integer, integer, varchar, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_PriceItem(integer, integer, varchar, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_PriceItem IS
    'Prices an item in a warehouse up to a date by its method, or leaves it as it was and returns why. Called by the pricing run (PricingRun) and the bench.';
