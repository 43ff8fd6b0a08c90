-- Brings a standard period's actual finished-cost rates in line with the items, in the session's company,
-- right 1398: zero rows of items valued at standard rates go (a rate typed before the item became standard is
-- kept, to be cleared by hand), and every other product item (kind code 4 or 5) received from production or by
-- a product document (1004, 1005, 1010) in the fiscal year without a row gets one of zero rates.
CREATE OR REPLACE FUNCTION Clr.SP_ConfActualRate(p_period integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_year text;
BEGIN
    PERFORM Clr.SP_RequireRight(1398);
    SELECT p.FiscalYear INTO v_year FROM Tbl_Clr_StandardPeriod p
     WHERE p.Company = v_actor.Company AND p.RecNo = p_period FOR SHARE;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    PERFORM pg_advisory_xact_lock(v_actor.Company, hashtext('tbl_clr_actualrate'));
    DELETE FROM Tbl_Clr_ActualRate r
     USING Tbl_Clr_DefineObject o
     WHERE r.Company = v_actor.Company AND r.RNPeriod = p_period AND o.Company = r.Company
       AND o.RecNo = r.RNObject AND coalesce(o.Standard, 0) = 1 AND r.PriActualRate = 0 AND r.ForActualRate = 0;
    INSERT INTO Tbl_Clr_ActualRate (Company, RNPeriod, RNObject)
    SELECT v_actor.Company, p_period, o.RecNo
      FROM Tbl_Clr_DefineObject o
     WHERE o.Company = v_actor.Company AND coalesce(o.Standard, 0) = 0
       AND Clr.Fun_ItemKindCode(o.Company, o.CodeObject) IN ('4', '5')
       AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                     JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                    WHERE d.Company = o.Company AND d.RNObject = o.RecNo AND d.DIndexDocument IN (1004, 1005, 1010)
                      AND h.FiscalYear = v_year)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_ActualRate r
                        WHERE r.Company = o.Company AND r.RNPeriod = p_period AND r.RNObject = o.RecNo);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ConfActualRate(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_ConfActualRate(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_ConfActualRate IS
    'Adds a period''s zero actual rows for product items and drops those of standard items. Called by TForm_Clr_ActualRate.';
