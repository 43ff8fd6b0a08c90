-- Removes relations of a company: every relation that one of the given lines of the user's
-- decomposition rows belongs to, with all its lines, or every relation of the company when p_lines is
-- null. Returns the number of relations removed.
CREATE OR REPLACE FUNCTION dbo.SP_Acc_DelRelation(p_company integer, p_lines integer[])
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_user integer;
    v_count integer;
BEGIN
    PERFORM dbo.Fun_Acc_DecompositionNumber(p_company, 0);
    v_user := COALESCE(Main.Fun_SessionUserID(p_company), 0);
    WITH gone AS (
        DELETE FROM Tbl_Acc_Decomposition x
         WHERE x.Company = p_company
           AND (p_lines IS NULL
                OR x.RelationNo IN (SELECT d.RelationNo
                                      FROM Tbl_Acc_Decomposition d
                                      JOIN Tbl_Acc_TempDecomposition t
                                        ON t.Company = d.Company AND t.DRecNo = d.DRecNo AND t.UserID = v_user
                                       AND NOT t.GroupLedger
                                     WHERE d.Company = p_company AND d.DRecNo = ANY (p_lines) AND d.RelationNo > 0))
        RETURNING x.RelationNo)
    SELECT count(DISTINCT g.RelationNo) INTO v_count FROM gone g;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Acc_DelRelation(integer, integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Acc_DelRelation(integer, integer[]) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Acc_DelRelation IS
    'Removes the relations of the chosen decomposition lines, or all relations of the company. Called by the balance decomposition window.';
