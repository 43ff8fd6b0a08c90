-- The receipt rows an issue row of a warehouse may draw on: rows of receipt kinds (1001-1080) of that item in
-- that warehouse, dated on or before the issue's date, with a quantity left, that is their main-unit quantity
-- less what rows based on them or drawing on them took (rows of any state and year), shown in the row's own
-- unit. Only for a warehouse the session's user may enter documents in; the session's company.
DROP FUNCTION IF EXISTS Clr.Fun_OpenReceipts(integer, integer, text);
CREATE FUNCTION Clr.Fun_OpenReceipts(p_cellar integer, p_object integer, p_date text)
RETURNS TABLE (DRecNo integer, IndexDocument integer, NameKind text, DocumentNo integer, DocumentDate text,
               CodeObject text, NameObject text, NameScruple text, Value numeric, Debris numeric,
               NameFormal text, SerialObject text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
BEGIN
    IF v_actor.UserID <> 0 AND p_cellar NOT IN (SELECT u.RecNo FROM Clr.Fun_UserCellars('InsertDocument') u) THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT d.DRecNo, h.IndexDocument, k.NameKind::text, h.DocumentNo, h.DocumentDate::text, o.CodeObject::text,
           o.NameObject::text, s.NameScruple::text, d.Value,
           round(CASE WHEN d.RNScruple = o.RNScruple THEN d.PriValue - used.Pri ELSE d.ForValue - used.For END, 3),
           f.NameFormal::text, d.SerialObject::text
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = d.Company AND s.RecNo = d.RNScruple
      LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = h.Company AND k.IndexKind = h.IndexDocument
      LEFT JOIN LATERAL (SELECT v.NameFormal FROM View_Acc_ListFormal v
                          WHERE v.Company = h.Company AND v.RecNo = h.RNFormal LIMIT 1) f ON true
      CROSS JOIN LATERAL (SELECT coalesce(sum(u.PriValue), 0) AS Pri, coalesce(sum(u.ForValue), 0) AS For
                            FROM Tbl_Clr_DetailDocument u
                           WHERE u.Company = d.Company AND u.RNObject = d.RNObject
                             AND ((u.RecNoAdvert = d.DRecNo AND u.IndexAdvert = h.IndexDocument)
                                  OR (u.RecNoReceipt = d.DRecNo AND u.IndexReceipt = h.IndexDocument))) used
     WHERE d.Company = v_actor.Company AND d.RNObject = p_object AND d.DRNCellar = p_cellar
       AND h.IndexDocument BETWEEN 1001 AND 1080
       AND h.DocumentDate::text COLLATE "C" <= p_date COLLATE "C"
       AND d.PriValue - used.Pri > 0
     ORDER BY h.DocumentDate::text COLLATE "C", h.DocumentNo, d.Row;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_OpenReceipts(integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_OpenReceipts(integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_OpenReceipts IS
    'The receipt rows of an item in a warehouse with a quantity left, for an issue row to name. Called by the warehouse document window''s receipt picker.';
