-- Takes back what a price change did to its asset, before it is saved again or deleted: the threads it
-- ended are active again exactly as they were, the threads and the state row it made are gone. Internal
-- to the price-change functions (no grant).
CREATE OR REPLACE FUNCTION dbo.SP_Ass_UndoPriceChange(p_company integer, p_change integer)
RETURNS void LANGUAGE sql SET search_path = dbo, Main, pg_temp AS $$
    DELETE FROM Tbl_Ass_CalcThread t WHERE t.Company = p_company AND t.RefModify = p_change;
    UPDATE Tbl_Ass_CalcThread t
       SET IndexDeActive = 0, RNDeActive = t.EndedFromDeActive, EndDate = t.EndedFromDate,
           EndedFromDate = NULL, EndedFromDeActive = NULL
     WHERE t.Company = p_company AND t.IndexDeActive = 2 AND t.RNDeActive = p_change;
    DELETE FROM Tbl_Ass_DetailModify x WHERE x.Company = p_company AND x.RefRecNo = p_change;
    DELETE FROM Tbl_Ass_AssetModify m WHERE m.Company = p_company AND m.RefModify = p_change;
$$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_UndoPriceChange(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Ass_UndoPriceChange IS
    'Takes back what a price change did to its asset before it is saved again or deleted. Internal to the price-change functions.';
