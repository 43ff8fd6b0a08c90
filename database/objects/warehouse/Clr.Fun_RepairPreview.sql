-- The totals of a correction as the pricing window shows them while it is typed (Clr.Fun_RepairTotals), for a
-- row of the session's company.
CREATE OR REPLACE FUNCTION Clr.Fun_RepairPreview(p_drecno integer, p_price integer, p jsonb, p_company integer DEFAULT NULL)
RETURNS jsonb LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d WHERE d.Company = v_company AND d.DRecNo = p_drecno) THEN
        RETURN NULL;
    END IF;
    RETURN Clr.Fun_RepairTotals(v_company, p_drecno, p_price, p);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_RepairPreview(integer, integer, jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_RepairPreview(integer, integer, jsonb, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_RepairPreview IS
    'The totals of a correction being typed. Called by PriceData::fRepairTotals (TForm_Clr_Price).';
