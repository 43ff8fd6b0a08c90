-- The goods requests as the pivot report's source (report 13): one row per row of the purchase requests and
-- orders dated in the period, with its issuer and confirmer, item, unit, cost centre and project (the row's,
-- else its header's), state and quantities. Needs right 1384; company from the session.
DROP FUNCTION IF EXISTS Clr.Fun_PivotRequests(varchar, varchar);
CREATE FUNCTION Clr.Fun_PivotRequests(p_start varchar, p_end varchar)
RETURNS TABLE (DocumentNo integer, DocumentDate varchar, NameDocument varchar, Seconder varchar,
               Issuant varchar, NameObject varchar, CodeObject varchar, BarCode varchar, NameScruple varchar,
               CodeCostCenter varchar, NameCostCenter varchar, NameProject varchar, CodeProject varchar,
               Des varchar, FiscalYear varchar, State varchar, PriRqstQty numeric, ForRqstQty numeric,
               Qty numeric, RqstQty numeric, Rows integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record := Clr.Fun_ReviewContext(p_start, p_end, true, 1384, Main.Fun_SessionCompany());
BEGIN
    RETURN QUERY
    SELECT h.DocumentNo::integer, h.DocumentDate::varchar,
           (CASE d.DIndexDocument WHEN 1165 THEN 'درخواست خريد' WHEN 1166 THEN 'سفارش خريد' END)::varchar,
           su.UserName::varchar, iu.UserName::varchar, o.NameObject::varchar, o.CodeObject::varchar,
           b.BarCode::varchar, s.NameScruple::varchar, cc.CodeCostCenter::varchar, cc.NameCostCenter::varchar,
           pr.NameProject::varchar, pr.CodeProject::varchar, d.Des::varchar, h.FiscalYear::varchar,
           (CASE coalesce(d.DIndexStatus, 0) WHEN 0 THEN 'یادداشت' WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید'
                                             ELSE 'ابطال' END)::varchar,
           coalesce(d.PriRqstQty, 0)::numeric, coalesce(d.ForRqstQty, 0)::numeric, coalesce(d.Qty, 0)::numeric,
           coalesce(d.RqstQty, 0)::numeric, 1
      FROM Clr.Tbl_HeadOrderBuy h
      JOIN Clr.Tbl_DetailOrderBuy d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      LEFT JOIN Tbl_Main_DefineUser iu ON iu.Company = h.Company AND iu.UserID = h.RefIssuant
      LEFT JOIN Tbl_Main_DefineUser su ON su.Company = h.Company AND su.UserID = h.RefSeconder
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = h.Company AND o.RecNo = d.RNObject
      LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = h.Company AND b.RecNo = d.RNBarCode
      LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = h.Company AND s.RecNo = d.RNScruple
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = h.Company
                                           AND cc.RecNo = coalesce(nullif(d.DRefCostCenter, 0), h.RefCostCenter)
      LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = h.Company
                                        AND pr.RecNo = coalesce(nullif(d.DRefProject, 0), h.RefProject)
     WHERE h.Company = v_ctx.Company AND h.DocumentDate BETWEEN p_start AND p_end;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PivotRequests(varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_PivotRequests(varchar, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_PivotRequests IS
    'Purchase request and order rows of a period as the source of pivot report 13. Called by Main.Fun_PivotSums.';
