-- The items of a warehouse document whose quantity differs from the quantity valued in the priced stock
-- card (the rows' quantities against the card's quantity rows): warehouse and item codes, item name, the
-- document's quantity, the card's, and the difference. Empty when they agree. Reads only what the session's
-- company and document kinds let the user read.
DROP FUNCTION IF EXISTS Clr.SP_DocAccountingControl(integer, integer);
CREATE FUNCTION Clr.SP_DocAccountingControl(p_company integer, p_document integer)
RETURNS TABLE (CodeCellar varchar, CodeObject varchar, NameObject varchar, SumDoc numeric, SumCardex numeric,
               Enheraf numeric)
LANGUAGE sql STABLE SECURITY INVOKER AS $$
    SELECT w.CodeCellar, o.CodeObject, o.NameObject, q.SumDoc, q.SumCardex, q.SumDoc - q.SumCardex
      FROM (SELECT coalesce(d.DRNCellar, h.RNCellar) AS Cellar, d.RNObject, sum(d.PriValue) AS SumDoc,
                   coalesce(sum((SELECT sum(c.PriValue) FROM dbo.Tbl_Clr_CardexObject c
                                  WHERE c.Company = d.Company AND c.RefDRecNo = d.DRecNo
                                    AND c.IndexKind IS DISTINCT FROM 3)), 0) AS SumCardex
              FROM dbo.Tbl_Clr_HeadDocument h
              JOIN dbo.Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
             WHERE h.Company = p_company AND h.RecNo = p_document AND d.RNObject IS NOT NULL
             GROUP BY coalesce(d.DRNCellar, h.RNCellar), d.RNObject) q
      JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = q.RNObject
      LEFT JOIN dbo.Tbl_Clr_DefineCellar w ON w.Company = p_company AND w.RecNo = q.Cellar
     WHERE q.SumDoc <> q.SumCardex
     ORDER BY o.CodeObject
$$;
GRANT EXECUTE ON FUNCTION Clr.SP_DocAccountingControl(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_DocAccountingControl IS
    'Items of a warehouse document whose quantity and valued quantity differ. Called by the voucher list before posting issues.';
