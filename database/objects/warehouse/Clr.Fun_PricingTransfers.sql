-- The warehouse and item pairs of the transfers in (1007) and out (1126) of a fiscal year confirmed but not
-- yet valued (state 2) up to a date, by the row's warehouse: what standard pricing ticks besides the user's
-- ticks. Read for the launcher whatever document kinds the user may read; right 1311; the company comes from
-- the session.
CREATE OR REPLACE FUNCTION Clr.Fun_PricingTransfers(p_year varchar, p_date varchar,
                                                    p_company integer DEFAULT NULL)
RETURNS TABLE (RNCellar integer, RNObject integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    PERFORM Clr.SP_RequireRight(1311);
    RETURN QUERY
    SELECT DISTINCT d.DRNCellar::integer, d.RNObject::integer
      FROM Tbl_Clr_HeadDocument h
      JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
     WHERE h.Company = v_actor.Company AND h.FiscalYear = p_year
       AND h.DocumentDate COLLATE "C" <= p_date COLLATE "C"
       AND d.DIndexDocument IN (1007, 1126) AND d.DIndexState = 2;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PricingTransfers(varchar, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_PricingTransfers(varchar, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_PricingTransfers IS
    'The transfers confirmed but not valued up to a date, as warehouse and item pairs. Called by TForm_Clr_ConfirmPriceCellar.';
