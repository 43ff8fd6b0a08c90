-- The purchase lines a payment request line p_line of the session's company may take as its purposes
-- (kind 1999): goods lines of domestic and foreign purchase receipts (1002, 1003; kind of service 1) and
-- lines of service purchase documents (kind of service 2), of documents past their first state, each with
-- its supplier, amounts (the sums of its price rows) and currency; only what the user may see of them (the
-- warehouses whose prices the user may read, the service purchases of the issuers the user may view and
-- their prices under its right), none picked by the user for a line of the request being edited, none
-- stored as the purpose of another request line. p_document: only that document's lines.
CREATE OR REPLACE FUNCTION Exr.Fun_PurchasePurposeSources(p_line integer, p_document integer DEFAULT NULL)
RETURNS TABLE (KindOfService smallint, DRecNo integer, RefRecNo integer, IndexDocument integer,
               NameKind varchar, DocumentNo integer, DocumentDate varchar, RefFormal integer,
               StateFormal smallint, NameFormal varchar, ServiceName varchar, RefValuta integer,
               SumTot numeric, SumTotValuta numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_user integer := Main.Fun_SessionUserID(Main.Fun_SessionCompany());
    v_installation boolean := Main.Fun_IsInstallationRole();
    v_cellars integer[];
    v_issuers integer[];
    v_service_prices boolean;
BEGIN
    IF v_installation THEN
        v_company := (SELECT d.Company FROM Tbl_Exr_RequestFromExchequerDetails d WHERE d.Id = p_line LIMIT 1);
    ELSE
        v_cellars := ARRAY(SELECT unnest(Clr.Fun_ReadableCellars()) INTERSECT SELECT unnest(Clr.Fun_PricedCellars()));
        v_issuers := dbo.Fun_Buy_ViewableIssuers();
        v_service_prices := dbo.Fun_Buy_ServicePricesShown();
    END IF;
    RETURN QUERY
    SELECT s.KindOfService, s.DRecNo, s.RefRecNo, s.IndexDocument, k.NameKind::varchar, s.DocumentNo,
           s.DocumentDate::varchar, f.RecNo, f.StateFormal::smallint, f.NameFormal::varchar, s.ServiceName::varchar,
           s.RefValuta, s.SumTot, s.SumTotValuta
      FROM (SELECT 2::smallint AS KindOfService, d.DRecNo, h.RecNo AS RefRecNo, h.IndexDocument, h.DocumentNo,
                   h.DocumentDate, h.RNFormal, v.ServiceName, p.RefValuta, p.SumTot, p.SumTotValuta
              FROM Tbl_Buy_HeadDocument h
              JOIN Tbl_Buy_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
              JOIN LATERAL (SELECT max(x.RefValuta) AS RefValuta, sum(x.SumTot) AS SumTot,
                                   sum(x.SumTotValuta) AS SumTotValuta
                              FROM Tbl_Buy_DetailPrice x WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo) p
                ON p.SumTot IS NOT NULL
              LEFT JOIN Sal.Tbl_DefineService v ON v.Company = d.Company AND v.RecNo = d.RNService
             WHERE h.Company = v_company AND h.IndexState > 1 AND (p_document IS NULL OR h.RecNo = p_document)
               AND (v_installation OR (v_service_prices AND h.IssuantID = ANY (v_issuers)))
            UNION ALL
            SELECT 1::smallint, d.DRecNo, h.RecNo, h.IndexDocument, h.DocumentNo, h.DocumentDate, h.RNFormal,
                   o.NameObject, p.RefValuta, p.SumTot, p.SumTotValuta
              FROM Tbl_Clr_HeadDocument h
              JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
              JOIN LATERAL (SELECT max(x.RefValuta) AS RefValuta, sum(x.SumTot) AS SumTot,
                                   sum(x.SumTotValuta) AS SumTotValuta
                              FROM Tbl_Clr_DetailPrice x WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo) p
                ON p.SumTot IS NOT NULL
              LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
             WHERE h.Company = v_company AND h.IndexState > 1 AND d.DIndexDocument IN (1002, 1003)
               AND (p_document IS NULL OR h.RecNo = p_document)
               AND (v_installation OR d.DRNCellar IS NULL OR d.DRNCellar = ANY (v_cellars))) s
      LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = v_company AND k.IndexKind = s.IndexDocument
      LEFT JOIN View_Acc_ListFormal f ON f.Company = v_company AND f.RecNo = s.RNFormal
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_Exr_TempSelectForPayment t
                        WHERE t.Company = v_company AND t.UserID = v_user AND t.IndexDocument = 1999
                          AND t.KindOfService = s.KindOfService AND t.AdvertRecNo = s.DRecNo)
       AND NOT EXISTS (SELECT 1 FROM Tbl_Exr_SelectForPayment x
                        WHERE x.Company = v_company AND x.IndexDocument = 1999 AND x.KindOfService = s.KindOfService
                          AND x.AdvertRecNo = s.DRecNo AND x.RefRecNo <> p_line)
     ORDER BY s.DocumentDate, s.DocumentNo, s.RefRecNo, s.KindOfService, s.DRecNo;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_PurchasePurposeSources(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Exr.Fun_PurchasePurposeSources(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_PurchasePurposeSources IS
    'The purchase lines a request line may take as purposes, of what the user may see. Called by the purchase purposes window (TForm_Exr_SelectForPayment) and Exr.SP_AddPurchasePurposes.';
