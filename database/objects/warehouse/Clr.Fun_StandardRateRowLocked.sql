-- Whether the rates of one kind (1 standard, 2 actual) of a rate row of the session's company are locked
-- against change by the priced stock card (Clr.Fun_StandardRateLocked); what the rate window asks before it
-- lets a rate be typed. False for a row of another company.
CREATE OR REPLACE FUNCTION Clr.Fun_StandardRateRowLocked(p_recno integer, p_kind integer,
                                                         p_company integer DEFAULT NULL)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    RETURN coalesce((SELECT Clr.Fun_StandardRateLocked(r.Company, r.RNPeriod, r.RNObject, p_kind)
                       FROM Tbl_Clr_StandardRate r
                      WHERE r.Company = v_actor.Company AND r.RecNo = p_recno), false);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_StandardRateRowLocked(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_StandardRateRowLocked(integer, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_StandardRateRowLocked IS
    'Whether a standard rate row''s rates of a kind are used by the stock card. Called by TForm_Clr_StandardRate.';
