-- Erases count n of a tag (right 1293, the same checks as saving it): its two columns of every row become
-- empty, and the rows' counted attribute sets go.
DROP FUNCTION IF EXISTS Clr.SP_EraseCount(integer, integer, integer);
CREATE FUNCTION Clr.SP_EraseCount(p_header integer, p_count integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    PERFORM Clr.SP_RequireRight(1293);
    PERFORM Clr.SP_CheckCountEditable(v_actor.Company, p_header, p_count);
    UPDATE Tbl_Clr_DetailSupplyTag d SET
        PriValue1 = CASE WHEN p_count = 1 THEN NULL ELSE d.PriValue1 END,
        ForValue1 = CASE WHEN p_count = 1 THEN NULL ELSE d.ForValue1 END,
        PriValue2 = CASE WHEN p_count = 2 THEN NULL ELSE d.PriValue2 END,
        ForValue2 = CASE WHEN p_count = 2 THEN NULL ELSE d.ForValue2 END,
        PriValue3 = CASE WHEN p_count = 3 THEN NULL ELSE d.PriValue3 END,
        ForValue3 = CASE WHEN p_count = 3 THEN NULL ELSE d.ForValue3 END
     WHERE d.Company = v_actor.Company AND d.RefRecNo = p_header;
    DELETE FROM Clr.Tbl_DetailDocumentSpecial s
     WHERE s.Company = v_actor.Company AND s.TagSystem = 4
       AND s.RefDRecNoTag IN (SELECT d.DRecNo FROM Tbl_Clr_DetailSupplyTag d
                               WHERE d.Company = v_actor.Company AND d.RefRecNo = p_header);
END $$;
REVOKE ALL ON FUNCTION Clr.SP_EraseCount(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_EraseCount(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_EraseCount IS
    'Erases one count of a stock-taking tag. Called by the count sheet.';
