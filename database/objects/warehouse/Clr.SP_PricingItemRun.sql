-- One item of a pricing batch (Clr.SP_PriceItems): the engine of its method (1 moving average, 2 FIFO, 3
-- specific identification; on a connection narrowed to a station, Clr.SP_ObjectPrice_Real) in a subtransaction of its own, so that an item that stops or fails is left
-- exactly as it was while the batch's other items go on. With p_defer its stock-card rows, layer records
-- and row states wait for the batch's write (Clr.SP_PricingFlush). Returns the messages that stop the item
-- (BreakPricing), or the error it failed with (Failure, with its code and detail).
-- Every statement of the pricing reads by key; scans are ruled out, since the card grows through a run
-- faster than its statistics follow, and a plan made when it was small would scan it for every row (the
-- batch's own reads, the skip rule among them, are planned freely: under the ban the skip rule's read of
-- the item's rows took 18 ms an item in bench_pricing).
CREATE OR REPLACE FUNCTION Clr.SP_PricingItemRun(p_company integer, p_user integer, p_start varchar, p_end varchar,
                                                 p_cellar integer, p_object integer, p_date varchar, p_kind integer,
                                                 p_style integer, p_defer boolean,
                                                 OUT BreakPricing boolean, OUT AllMessages text, OUT Failure text,
                                                 OUT FailureCode text, OUT FailureDetail text)
-- No sequential scans: the foreign-key checks of the cardex rows a run writes are planned once a session,
-- while the run has written few of them, and would scan the whole cardex for every row after (a FIFO run
-- of 20,000 rows takes 9 times as long without it). Every lookup its triggers make is indexable.
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp
    SET enable_seqscan = off AS $$
BEGIN
    BreakPricing := false;
    AllMessages := '';
    BEGIN
        PERFORM Clr.SP_PricingDefer(p_defer);
        -- A run narrowed to one station takes in only that station's product receipts.
        AllMessages := CASE WHEN Clr.Fun_PricingStation() > 0
            THEN Clr.SP_ObjectPrice_Real(p_company, p_start, p_cellar, p_object, p_date, Clr.Fun_PricingStation())
            ELSE CASE p_style
            WHEN 1 THEN Clr.SP_ObjectPrice_Average(p_company, p_user, p_start, p_end, p_cellar, p_object, p_date, p_kind)
            WHEN 2 THEN Clr.SP_ObjectPrice_FIFO(p_company, p_user, p_start, p_end, p_cellar, p_object, p_date, p_kind)
            ELSE Clr.SP_ObjectPrice_Specific(p_company, p_user, p_start, p_cellar, p_object, p_date, p_kind) END END;
        IF AllMessages <> '' THEN
            RAISE EXCEPTION USING ERRCODE = 'CLRBK', MESSAGE = AllMessages;
        END IF;
        PERFORM Clr.SP_PricingDefer(false);
    EXCEPTION
        WHEN SQLSTATE 'CLRBK' THEN
            BreakPricing := true;
            AllMessages := SQLERRM;
        WHEN OTHERS THEN
            GET STACKED DIAGNOSTICS Failure = MESSAGE_TEXT, FailureCode = RETURNED_SQLSTATE,
                                    FailureDetail = PG_EXCEPTION_DETAIL;
            AllMessages := '';
    END;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_PricingItemRun(integer, integer, varchar, varchar, integer, integer, varchar, integer, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_PricingItemRun IS
    'Prices one item of a pricing batch by its method, or leaves it as it was. Called by Clr.SP_PriceItems.';
