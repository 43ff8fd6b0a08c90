-- The net quantities of a weighed row: net = gross - tare, weighed = net - loss, and the weighed quantity
-- in the item's main and second units, each rounded to 3 decimals. unit is the row's weighing unit.
CREATE OR REPLACE FUNCTION Clr.Fun_WeightNet(p_gross numeric, p_tare numeric, p_loss numeric, p_unit integer,
                                             p_main_unit integer, p_second_unit integer, p_each numeric,
                                             p_equal numeric, OUT NetWeight numeric, OUT FinalWeight numeric,
                                             OUT PriWeight numeric, OUT ForWeight numeric)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_final numeric := coalesce(p_gross, 0) - coalesce(p_tare, 0) - coalesce(p_loss, 0);
    v_second boolean := coalesce(p_second_unit, 0) <> 0;
BEGIN
    NetWeight := round(coalesce(p_gross, 0) - coalesce(p_tare, 0), 3);
    FinalWeight := round(v_final, 3);
    IF p_unit = p_main_unit THEN
        PriWeight := v_final;
        ForWeight := CASE WHEN v_second AND coalesce(p_each, 0) <> 0 THEN v_final * p_equal / p_each ELSE 0 END;
    ELSIF v_second THEN
        ForWeight := v_final;
        PriWeight := CASE WHEN coalesce(p_equal, 0) <> 0 THEN p_each * v_final / p_equal ELSE 0 END;
    ELSE
        ForWeight := v_final;
        PriWeight := 0;
    END IF;
    PriWeight := round(PriWeight, 3);
    ForWeight := round(ForWeight, 3);
END $$;
COMMENT ON FUNCTION Clr.Fun_WeightNet IS
    'The net rule of a weighed row. Called by Clr.SP_SaveWeight and the ticket window (WeightData::fNet).';
