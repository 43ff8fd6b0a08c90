-- The rows of a base document as the automatic documents window shows them under a setting: each row with
-- its item, units and quantities, and the formula it would be worked out through (composition settings:
-- the active composition formula in which the row's item is the main component; decomposition settings:
-- the item's own active decomposition formula; the main formula first, then the lowest number). A row
-- left without one is skipped when rows come from formulas. Only rows of the session's company, of a
-- document of the setting's base kind in a warehouse the user may view or use.
DROP FUNCTION IF EXISTS Clr.Fun_AutoDocumentRows(integer, integer, integer);
CREATE FUNCTION Clr.Fun_AutoDocumentRows(p_setting integer, p_base integer, p_company integer DEFAULT NULL)
RETURNS TABLE (DRecNo integer, RowNo integer, RNObject integer, CodeObject varchar, NameObject varchar,
               RNScruple integer, NameScruple varchar, PriScruple integer, ForScruple integer, Each numeric,
               Equal numeric, RNFormal integer, NameFormal varchar, RNCostCenter integer, NameCostCenter varchar,
               RNProject integer, NameProject varchar, Qty numeric, PriQty numeric, ForQty numeric,
               RefFormula integer, NoFormula integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_set Tbl_Clr_DefineAutoDoc%ROWTYPE;
BEGIN
    SELECT * INTO v_set FROM Tbl_Clr_DefineAutoDoc a WHERE a.Company = v_actor.Company AND a.RecNo = p_setting;
    RETURN QUERY
    SELECT d.DRecNo::integer, d.Row::integer, d.RNObject::integer, o.CodeObject::varchar, o.NameObject::varchar,
           d.RNScruple::integer, s.NameScruple::varchar, o.RNScruple::integer, o.RNSecScruple::integer,
           o.Each::numeric, o.Equal::numeric, d.RNDFormal::integer, f.NameFormal::varchar,
           d.RNDCostCenter::integer, c.NameCostCenter::varchar, d.RNDProject::integer, p.NameProject::varchar,
           d.Value::numeric, d.PriValue::numeric, d.ForValue::numeric, x.RecNo::integer, x.Priority::integer
      FROM Tbl_Clr_HeadDocument h
      JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = d.Company AND s.RecNo = d.RNScruple
      LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = d.RNDFormal
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.RNDCostCenter
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNDProject
      LEFT JOIN LATERAL (
          SELECT m.RecNo, m.Priority FROM Tbl_Clr_HeadFormulaObject m
           WHERE m.Company = d.Company AND m.Active = 1 AND m.IndexType = v_set.IndexFormula
             AND CASE WHEN v_set.IndexFormula = 1
                      THEN EXISTS (SELECT 1 FROM Tbl_Clr_DetailFormulaObject k
                                    WHERE k.Company = m.Company AND k.RefRecNo = m.RecNo AND k.RNObject = d.RNObject
                                      AND k.IsBase = 1)
                      ELSE m.RNObject = d.RNObject
                           AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailFormulaObject k
                                        WHERE k.Company = m.Company AND k.RefRecNo = m.RecNo) END
           ORDER BY m.IsBase DESC, m.Priority LIMIT 1) x ON true
     WHERE h.Company = v_actor.Company AND h.RecNo = p_base AND h.IndexDocument = v_set.RefBase
       AND (v_actor.UserID = 0 OR h.RNCellar IN (SELECT u.RecNo FROM Clr.Fun_UserCellars('ViewDocument') u
                                                 UNION SELECT u.RecNo FROM Clr.Fun_UserCellars('InsertDocument') u))
     ORDER BY d.Row, d.DRecNo;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_AutoDocumentRows(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_AutoDocumentRows(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_AutoDocumentRows IS
    'A base document''s rows with their proposed formulas under an automatic document setting. Called by Clr.SP_SaveAutoDocument and the automatic documents window.';
