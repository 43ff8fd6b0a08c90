-- Takes back what an exit did to its assets, before it is saved again or deleted: the threads it ended
-- are active again exactly as they were, the store periods its return closed are open again. Internal to
-- the exit functions (no grant).
CREATE OR REPLACE FUNCTION dbo.SP_Ass_UndoExport(p_company integer, p_export integer)
RETURNS void LANGUAGE sql SET search_path = dbo, Main, pg_temp AS $$
    UPDATE Tbl_Ass_CalcThread t
       SET IndexDeActive = 0, RNDeActive = t.EndedFromDeActive, EndDate = t.EndedFromDate,
           EndedFromDate = NULL, EndedFromDeActive = NULL
     WHERE t.Company = p_company AND t.IndexDeActive = 1 AND t.RNDeActive = p_export;
    UPDATE Tbl_Ass_ProtectCellar c SET RefImport = NULL, EndDate = NULL
     WHERE c.Company = p_company
       AND c.RefImport IN (SELECT x.RecNo FROM Tbl_Ass_DetailExport x WHERE x.Company = p_company AND x.RefRecNo = p_export);
$$;
REVOKE ALL ON FUNCTION dbo.SP_Ass_UndoExport(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Ass_UndoExport IS
    'Takes back what an exit did to its assets before it is saved again or deleted. Internal to the exit functions.';
