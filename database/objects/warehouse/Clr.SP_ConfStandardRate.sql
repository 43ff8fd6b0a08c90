-- Brings a standard period's rate rows in line with the items' standard flags, in the session's company:
-- zero rows of items no longer standard go, and every standard item without a row gets one of zero rates.
CREATE OR REPLACE FUNCTION Clr.SP_ConfStandardRate(p_period integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_count integer;
    v_key integer;
BEGIN
    PERFORM Clr.SP_RequireRight(1286);
    PERFORM 1 FROM Tbl_Clr_StandardPeriod p WHERE p.Company = v_actor.Company AND p.RecNo = p_period FOR SHARE;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    PERFORM pg_advisory_xact_lock(v_actor.Company, hashtext('tbl_clr_standardrate'));
    DELETE FROM Tbl_Clr_StandardRate r
     USING Tbl_Clr_DefineObject o
     WHERE r.Company = v_actor.Company AND r.RNPeriod = p_period AND o.Company = r.Company AND o.RecNo = r.RNObject
       AND o.Standard = 0
       AND r.PriStandardRate = 0 AND r.ForStandardRate = 0 AND r.PriActualRate = 0 AND r.ForActualRate = 0;
    SELECT count(*) INTO v_count FROM Tbl_Clr_DefineObject o
     WHERE o.Company = v_actor.Company AND o.Standard = 1
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_StandardRate r
                        WHERE r.Company = o.Company AND r.RNPeriod = p_period AND r.RNObject = o.RecNo);
    IF v_count = 0 THEN
        RETURN;
    END IF;
    v_key := Main.Fun_TakeKeys(v_actor.Company, 'dbo', 'Tbl_Clr_StandardRate', v_count);
    INSERT INTO Tbl_Clr_StandardRate (RecNo, Company, RNPeriod, RNObject)
    SELECT v_key + row_number() OVER (ORDER BY o.RecNo) - 1, v_actor.Company, p_period, o.RecNo
      FROM Tbl_Clr_DefineObject o
     WHERE o.Company = v_actor.Company AND o.Standard = 1
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_StandardRate r
                        WHERE r.Company = o.Company AND r.RNPeriod = p_period AND r.RNObject = o.RecNo);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ConfStandardRate(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_ConfStandardRate(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_ConfStandardRate IS
    'Adds and removes a period''s zero rate rows by the items'' standard flags. Called by TForm_Clr_StandardRate.';
