-- The cost lines a plaque cost document may take, as the user reads them: contractor-cost rows (purchase
-- kind 1017), goods-consumption rows (warehouse kind 1135) and purchase-invoice rows (1169) whose item's or
-- service's group is marked for asset costs, each confirmed (state above 1), with its amount summed from
-- its price or stock-card rows; lines another document holds are left out (those of p_document stay).
-- Kept to p_company (a user's rows are kept to the user's company all the same).
DROP FUNCTION IF EXISTS dbo.Fun_Ass_CostPlaqueLines(integer, integer);
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_CostPlaqueLines(p_company integer, p_document integer)
RETURNS TABLE (Source text, DRecNo integer, KindOfService integer, KindOfName text, RefRecNo integer,
               DocumentNo text, DocumentDate text, NameFormal text, ServiceName text, Des text, SumTot numeric,
               SumTotValuta numeric)
LANGUAGE plpgsql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH held AS (
        SELECT l.Source, coalesce(l.RefRecNoClr, l.RefRecNoSer) AS DRecNo FROM Tbl_Ass_DetailCostPlaque l
         WHERE l.Company = p_company AND l.RefRecNo IS DISTINCT FROM p_document)
    SELECT 'Buy'::text, d.DRecNo, 2, 'هزینه خدمات'::text, h.RecNo, h.DocumentNo::text, h.DocumentDate::text,
           f.NameFormal::text, s.ServiceName::text, d.Des::text,
           coalesce(p.Tot, 0)::numeric, coalesce(p.TotValuta, 0)::numeric
      FROM Tbl_Buy_DetailDocument d
      JOIN Tbl_Buy_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      LEFT JOIN View_Acc_ListFormal f ON f.Company = h.Company AND f.RecNo = h.RNFormal
      LEFT JOIN Sal.Tbl_DefineService s ON s.Company = d.Company AND s.RecNo = d.RNService
      LEFT JOIN LATERAL (SELECT sum(x.Tot) AS Tot, sum(x.TotValuta) AS TotValuta FROM Tbl_Buy_DetailPrice x
                          WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo) p ON true
     WHERE d.Company = p_company AND d.DIndexDocument = 1017 AND d.DIndexState > 1
       AND NOT EXISTS (SELECT 1 FROM held WHERE held.Source = 'Buy' AND held.DRecNo = d.DRecNo)
    UNION ALL
    SELECT 'Clr'::text, d.DRecNo, coalesce(d.KindOfService, 1)::integer,
           CASE WHEN coalesce(d.KindOfService, 1) = 2 THEN 'هزینه خدمات' ELSE 'هزینه مواد' END::text, h.RecNo,
           h.DocumentNo::text, h.DocumentDate::text, c.NameCellar::text, o.NameObject::text, d.Des::text,
           coalesce(k.Tot, 0)::numeric, coalesce(k.TotValuta, 0)::numeric
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = d.Company AND c.RecNo = d.DRNCellar
      LEFT JOIN Sal.View_ObjectsAndServices o ON o.Company = d.Company
            AND o.RecNo = coalesce(d.RNObject, d.RNService) AND o.KindOfService = coalesce(d.KindOfService, 1)
      LEFT JOIN LATERAL (SELECT sum(x.Tot) AS Tot, sum(x.TotValuta) AS TotValuta FROM Tbl_Clr_CardexObject x
                          WHERE x.Company = d.Company AND x.RefDRecNo = d.DRecNo) k ON true
     WHERE d.Company = p_company AND d.DIndexState > 1
       AND (d.DIndexDocument = 1135 AND coalesce(d.KindOfService, 1) = 1
            OR d.DIndexDocument = 1169 AND EXISTS (
                SELECT 1 FROM Tbl_Clr_CellarKindMoein m
                 WHERE m.Company = d.Company AND m.IsCostAss = 1
                   AND (coalesce(d.KindOfService, 1) = 1 AND m.RNGroup IN (
                            SELECT g.RNGroup FROM Tbl_Clr_GroupObject g WHERE g.Company = d.Company AND g.RNObject = d.RNObject)
                        OR d.KindOfService = 2 AND m.RNGroupService IN (
                            SELECT g.RefGroup FROM Sal.Tbl_GroupServiceDetail g WHERE g.Company = d.Company AND g.RefService = d.RNService))))
       AND NOT EXISTS (SELECT 1 FROM held WHERE held.Source = 'Clr' AND held.DRecNo = d.DRecNo);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_CostPlaqueLines(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_CostPlaqueLines(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_CostPlaqueLines IS
    'The cost lines a plaque cost document may take, read as the user. Offered by TForm_Ass_AssetCostPlaque and checked again by dbo.SP_Ass_SaveCostPlaque.';
