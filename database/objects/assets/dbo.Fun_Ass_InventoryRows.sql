-- The rows of fixed-asset deliveries (warehouse documents of kind 1132) of a warehouse that acquisitions
-- may still take: each row's quantity and what is left of it after every acquisition line that took it
-- (kinds 3502 and 3503 alike), only rows with something left. Read as the user, so the warehouse tables'
-- row security keeps the list to what the user may see; the acquisition save counts again under the row's
-- lock.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_InventoryRows(p_cellar integer)
RETURNS TABLE (RecNo integer, DocumentNo integer, DocumentDate varchar, RNObject integer, CodeObject varchar,
               NameObject varchar, NameScruple varchar, Value numeric, Debris numeric)
LANGUAGE sql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
    SELECT d.DRecNo, h.DocumentNo, h.DocumentDate, d.RNObject, o.CodeObject, o.NameObject, s.NameScruple,
           coalesce(d.Value, 0), coalesce(d.Value, 0) - coalesce(a.Taken, 0)
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = d.Company AND s.RecNo = d.RNScruple
      LEFT JOIN LATERAL (SELECT sum(l.Qty) AS Taken FROM Tbl_Ass_HeadAsset l
                          WHERE l.Company = d.Company AND l.RNInventory = d.DRecNo
                            AND l.IndexDocument IN (3502, 3503)) a ON true
     WHERE d.Company = Main.Fun_SessionCompany() AND d.DIndexDocument = 1132 AND d.DRNCellar = p_cellar
       AND coalesce(d.Value, 0) - coalesce(a.Taken, 0) > 0
     ORDER BY h.DocumentDate, h.DocumentNo, d.Row
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_InventoryRows(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_InventoryRows IS
    'Fixed-asset delivery rows of a warehouse with what acquisitions may still take of them. Read by the warehouse-row picker of the acquisition window.';
