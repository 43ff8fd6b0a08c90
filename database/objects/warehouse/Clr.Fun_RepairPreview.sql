-- The totals of a correction as the pricing window shows them while it is typed (Clr.Fun_RepairTotals), for a
-- row of the session's company, under the pricing right of its document's kind.
CREATE OR REPLACE FUNCTION Clr.Fun_RepairPreview(p_drecno integer, p_price integer, p jsonb, p_company integer DEFAULT NULL)
RETURNS jsonb LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    PERFORM Clr.Fun_LockedPriceRow(v_actor.Company, v_actor.UserID, p_drecno);
    RETURN Clr.Fun_RepairTotals(v_actor.Company, p_drecno, p_price, p);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_RepairPreview(integer, integer, jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_RepairPreview(integer, integer, jsonb, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_RepairPreview IS
    'The totals of a correction being typed. Called by PriceData::fRepairTotals (TForm_Clr_Price).';
