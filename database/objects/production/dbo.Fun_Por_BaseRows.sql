-- The rows a production order of base p_base may take, with what each still offers. 4003: every product
-- that a station of an active process puts out (the row is the station product, the number the process's
-- code), one unit each. A sale form kind: the rows of that kind's sale documents whose item has an active
-- product tree, one row per making method, the remainder being the sale row's quantity less what every
-- order on that base already requests of it (order p_except aside, the one being edited). The sale rows
-- are read through Sal.View_AllDocument, so a user sees the processes it may see only.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_BaseRows(p_company integer, p_base integer, p_except integer DEFAULT 0)
RETURNS TABLE (RecNoAdvert integer, AdvertNo bigint, DocumentDate text, ProcessName text, NameProduct text,
               NameCostCenter text, RNObject integer, KindOfService integer, CodeObject text, NameObject text,
               MethodsCode integer, RNScruple integer, NameScruple text, Qty numeric, Debris numeric, Des text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT p.RowID, a.CodeActivity::bigint, NULL::text, a.NameActivity::text, pv.NameObject::text,
           c.NameCostCenter::text, p.RNProduct, 1, v.CodeObject::text, v.NameObject::text,
           coalesce(p.MethodsCode, a.MethodsCode, 0), v.RNScruple, v.NameScruple::text, 1::numeric, 1::numeric,
           a.Des::text
      FROM Tbl_Por_ProductionActivity a
      JOIN Tbl_Por_ProductionLineStation s ON s.Company = a.Company AND s.ParentKind = 2 AND s.RefDRecNo = a.RecNo
      JOIN Tbl_Por_StationProducts p ON p.Company = s.Company AND p.RefDRecNo = s.RowID
      JOIN Sal.View_ObjectsAndServicesNew v ON v.Company = p.Company AND v.RecNo = p.RNProduct AND v.KindOfService = 1
      LEFT JOIN Tbl_Clr_DefineObject pv ON pv.Company = a.Company AND pv.RecNo = a.RNObject
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = s.Company AND c.RecNo = s.RNCostCenter
     WHERE a.Company = p_company AND p_base = 4003 AND a.Active = 1
    UNION ALL
    SELECT d.DRecNo, d.DocumentNo::bigint, d.DocumentDate::text, pr.ProcessName::text, NULL, NULL, d.RNObject,
           d.KindOfService, v.CodeObject::text, v.NameObject::text, r.MethodsCode, d.RNScruple, u.NameScruple::text,
           d.Qty::numeric, (d.Qty - coalesce(o.Requested, 0))::numeric, d.Des::text
      FROM Sal.View_AllDocument d
      JOIN Tbl_Por_NewProductTree r ON r.Company = d.Company AND r.Parent = 0 AND r.ProductStatus = 1
                                   AND r.RNObject = d.RNObject AND r.KindOfService = d.KindOfService
                                   AND r.MethodsCode > 0
      JOIN Sal.View_ObjectsAndServicesNew v ON v.Company = d.Company AND v.RecNo = d.RNObject
                                           AND v.KindOfService = d.KindOfService
      LEFT JOIN Sal.Tbl_DefineProcess pr ON pr.Company = d.Company AND pr.RecNo = d.RefProcess
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RNScruple
      LEFT JOIN LATERAL (SELECT sum(q.RequestValue) AS Requested
                           FROM Tbl_Por_DetailRequest q
                           JOIN Tbl_Por_HeadRequest h ON h.Company = q.Company AND h.RecNo = q.RefRecNo
                          WHERE q.Company = d.Company AND q.RecNoAdvert = d.DRecNo AND h.IndexAdvert = p_base
                            AND h.RecNo <> coalesce(p_except, 0)) o ON true
     WHERE d.Company = p_company AND d.IndexDocument = p_base AND p_base NOT IN (1000, 4003)
     ORDER BY 2, 1, 11
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_BaseRows(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_BaseRows(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_BaseRows IS
    'The base rows a production order may take, with their remainders. Called by the production order window (TForm_Por_ProductionRequest).';
