-- Turns the temporary budget vouchers of a fiscal year that carry a Moein back into notes, as a change of
-- the Moein's detail kinds asks, inside the caller's transaction; the Moein's edit right (412) is asked.
-- Returns how many vouchers changed.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_NoteMoeinDocuments(p_company integer, p_fiscalyear varchar, p_moein integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_count integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 412);
    UPDATE Tbl_Bud_HeadDocumentAccounting h SET DocumentStateNo = 1
     WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.DocumentStateNo = 2
       AND EXISTS (SELECT 1 FROM Tbl_Bud_DetailDocumentAccounting d
                    WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo AND d.RNMoein = p_moein);
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Bud_NoteMoeinDocuments(integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_NoteMoeinDocuments(integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_NoteMoeinDocuments IS
    'Makes the year''s temporary budget vouchers on a Moein notes again (right 412). Called by TForm_Bud_DefineMoein on a change of detail kinds.';
