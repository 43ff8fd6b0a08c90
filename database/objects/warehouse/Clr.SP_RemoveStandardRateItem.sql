-- Takes an item out of a standard period of the session's company, right 1287: only while its rates there are
-- all zero. True when a row went.
CREATE OR REPLACE FUNCTION Clr.SP_RemoveStandardRateItem(p_period integer, p_object integer,
                                                         p_company integer DEFAULT NULL)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_count integer;
BEGIN
    PERFORM Clr.SP_RequireRight(1287);
    DELETE FROM Tbl_Clr_StandardRate r
     WHERE r.Company = v_actor.Company AND r.RNPeriod = p_period AND r.RNObject = p_object
       AND r.PriStandardRate = 0 AND r.ForStandardRate = 0 AND r.PriActualRate = 0 AND r.ForActualRate = 0;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count > 0;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_RemoveStandardRateItem(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_RemoveStandardRateItem(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_RemoveStandardRateItem IS
    'Removes an item''s zero rates from a period. Called by TForm_Clr_StandardRate.';
