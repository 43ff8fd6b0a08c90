-- The running-cost lines of a period, read as the user (a warehouse the user may not see, or its prices,
-- stays out): each confirmed-or-not row of goods consumption (1135) and purchase invoices (1169) that has
-- stock-card rows, its amount their total, and each contractor-cost row (1017), its amount its price rows'
-- SumTot; every line once (keyed by its source row), with its keys at each level of the plaque cost
-- report: goods or service group, item or service, cost centre, activity, counterparty and the asset of
-- the plaque cost document that lists it (0 "فاقد پلاک" when none). A key that is missing is NULL.
DROP FUNCTION IF EXISTS dbo.Fun_Ass_CostLines(text, text);
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_CostLines(p_start text, p_end text)
RETURNS TABLE (KindOfService integer, Source text, DRecNo integer, RefRecNo integer, DocumentNo text,
               DocumentDate text, GroupKey integer, GroupCode text, GroupName text, ObjectKey integer,
               ObjectCode text, ObjectName text, CostCenterKey integer, CostCenterCode text, CostCenterName text,
               ProjectKey integer, ProjectCode text, ProjectName text, FormalKey integer, FormalCode text,
               FormalName text, PlaqueKey integer, PlaqueCode text, PlaqueName text, Value numeric, Tot numeric)
LANGUAGE plpgsql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH raw AS (
        SELECT coalesce(d.KindOfService, 1)::integer AS Kind, 'Clr'::text AS Src, d.Company, d.DRecNo AS Row,
               h.RecNo AS Doc, h.DocumentNo::text AS No, h.DocumentDate::text AS Date,
               CASE WHEN coalesce(d.KindOfService, 1) = 1
                    THEN (SELECT min(g.RNGroup) FROM Tbl_Clr_GroupObject g WHERE g.Company = d.Company AND g.RNObject = d.RNObject)
                    ELSE (SELECT min(g.RefGroup) FROM Sal.Tbl_GroupServiceDetail g WHERE g.Company = d.Company AND g.RefService = d.RNService)
               END AS GroupRef,
               coalesce(d.RNObject, d.RNService) AS ObjectRef, coalesce(d.RNDCostCenter, h.RNCostCenter) AS CostCenterRef,
               coalesce(d.RNDProject, h.RNProject) AS ProjectRef, coalesce(d.RNDFormal, h.RNFormal) AS FormalRef,
               coalesce(d.Value, 0)::numeric AS Qty, k.Tot AS Amount
          FROM Tbl_Clr_DetailDocument d
          JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          JOIN LATERAL (SELECT sum(x.Tot)::numeric AS Tot FROM Tbl_Clr_CardexObject x
                         WHERE x.Company = d.Company AND x.RefDRecNo = d.DRecNo HAVING count(*) > 0) k ON true
         WHERE d.DIndexDocument IN (1135, 1169) AND h.DocumentDate BETWEEN p_start AND p_end
        UNION ALL
        SELECT 2, 'Buy', d.Company, d.DRecNo, h.RecNo, h.DocumentNo::text, h.DocumentDate::text,
               (SELECT min(g.RefGroup) FROM Sal.Tbl_GroupServiceDetail g WHERE g.Company = d.Company AND g.RefService = d.RNService),
               d.RNService, coalesce(d.RNDCostCenter, h.RNCostCenter), coalesce(d.RNDProject, h.RNProject), h.RNFormal,
               coalesce(d.Value, 0)::numeric, coalesce(p.Tot, 0)
          FROM Tbl_Buy_DetailDocument d
          JOIN Tbl_Buy_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
          LEFT JOIN LATERAL (SELECT sum(x.SumTot)::numeric AS Tot FROM Tbl_Buy_DetailPrice x
                              WHERE x.Company = d.Company AND x.RefRecNo = d.DRecNo) p ON true
         WHERE d.DIndexDocument = 1017 AND h.DocumentDate BETWEEN p_start AND p_end)
    SELECT r.Kind, r.Src, r.Row, r.Doc, r.No, r.Date,
           r.GroupRef, coalesce(go.CodeGroup, gs.GroupCode)::text, coalesce(go.NameGroup, gs.GroupName)::text,
           r.ObjectRef, coalesce(o.CodeObject, s.ServiceCode)::text, coalesce(o.NameObject, s.ServiceName)::text,
           r.CostCenterRef, cc.CodeCostCenter::text, cc.NameCostCenter::text,
           r.ProjectRef, pr.CodeProject::text, pr.NameProject::text,
           r.FormalRef, f.CodeFormal::text, f.NameFormal::text,
           coalesce(pl.RNAsset, 0), coalesce(m.NoPlaque::text, 'فاقد پلاک'), a.NameAsset::text,
           r.Qty, r.Amount
      FROM raw r
      LEFT JOIN Tbl_Clr_DefineGroupObject go ON r.Kind = 1 AND go.Company = r.Company AND go.RecNo = r.GroupRef
      LEFT JOIN Sal.Tbl_GroupService gs ON r.Kind = 2 AND gs.Company = r.Company AND gs.RecNo = r.GroupRef
      LEFT JOIN Sal.View_ObjectsAndServices o ON r.Src = 'Clr' AND o.Company = r.Company AND o.RecNo = r.ObjectRef
            AND o.KindOfService = r.Kind
      LEFT JOIN Sal.Tbl_DefineService s ON r.Src = 'Buy' AND s.Company = r.Company AND s.RecNo = r.ObjectRef
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = r.Company AND cc.RecNo = r.CostCenterRef
      LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = r.Company AND pr.RecNo = r.ProjectRef
      LEFT JOIN View_Acc_ListFormal f ON f.Company = r.Company AND f.RecNo = r.FormalRef
      LEFT JOIN LATERAL (SELECT h.RNAsset FROM Tbl_Ass_DetailCostPlaque l
                           JOIN Tbl_Ass_HeadCostPlaque h ON h.Company = l.Company AND h.RecNo = l.RefRecNo
                          WHERE l.Company = r.Company AND l.Source = r.Src
                            AND coalesce(l.RefRecNoClr, l.RefRecNoSer) = r.Row) pl ON true
      LEFT JOIN Tbl_Ass_DetailAsset a ON a.Company = r.Company AND a.DRecNo = pl.RNAsset
      LEFT JOIN LATERAL (SELECT x.NoPlaque FROM Tbl_Ass_AssetModify x WHERE x.Company = r.Company
                            AND x.RefRecNo = pl.RNAsset ORDER BY x.Ranking DESC LIMIT 1) m ON true;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_CostLines(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Ass_CostLines(text, text) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Ass_CostLines IS
    'The running-cost lines of a period with their keys at each level, read as the user. Summed by dbo.SP_Ass_ReportAssetCostPlaque and dbo.SP_Ass_ReportAssetCostCircuit.';
