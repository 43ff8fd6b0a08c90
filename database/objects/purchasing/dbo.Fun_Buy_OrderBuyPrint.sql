-- The print of service purchase requests: one row per request row (a request without rows gives one row
-- with empty row columns), the header's columns, cost centre, activity, requester, issuer, confirmer and
-- state caption beside each row's service, unit, quantities, cost centre, activity, barcode and
-- description. Read under the reader's own rights (row security).
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_OrderBuyPrint(p_recnos integer[])
RETURNS TABLE (RecNo integer, IndexDocument integer, DocumentNo integer, DocumentDate varchar, NeedDate varchar,
               ConfDate varchar, IndexStatus integer, FullDes text, CodeCostCenter varchar, NameCostCenter varchar,
               CodeProject varchar, NameProject varchar, Issuant varchar, Seconder varchar, CodeFormal varchar,
               NameFormal varchar, Status text, "row" integer, ServiceCode varchar, ServiceName varchar,
               NameScruple varchar, RqstQty numeric, Qty numeric, BarCode varchar, Des varchar,
               DCodeCostCenter varchar, DNameCostCenter varchar, DCodeProject varchar, DNameProject varchar)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT h.RecNo, h.IndexDocument, h.DocumentNo, h.DocumentDate, h.NeedDate, h.ConfDate, h.IndexStatus::integer,
           h.FullDes, c.CodeCostCenter::varchar, c.NameCostCenter::varchar, p.CodeProject::varchar,
           p.NameProject::varchar, iu.UserName::varchar, su.UserName::varchar, f.CodeFormal::varchar,
           f.NameFormal::varchar,
           CASE h.IndexStatus WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'ابطال' WHEN 4 THEN 'اختتام' END,
           d.Row, s.ServiceCode::varchar, s.ServiceName::varchar, u.NameScruple::varchar, d.RqstQty, d.Qty,
           b.BarCode::varchar, d.Des, dc.CodeCostCenter::varchar, dc.NameCostCenter::varchar,
           dp.CodeProject::varchar, dp.NameProject::varchar
      FROM Tbl_Buy_HeadOrderBuy h
      LEFT JOIN Tbl_Buy_DetailOrderBuy d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      LEFT JOIN Sal.Tbl_DefineService s ON s.Company = d.Company AND s.RecNo = d.RNService
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RNScruple
      LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = d.Company AND b.RecNo = d.RNBarCode
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = h.Company AND c.RecNo = h.RefCostCenter
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = h.Company AND p.RecNo = h.RefProject
      LEFT JOIN Tbl_Acc_DefineCostCenter dc ON dc.Company = d.Company AND dc.RecNo = d.DRefCostCenter
      LEFT JOIN Tbl_Acc_DefineProject dp ON dp.Company = d.Company AND dp.RecNo = d.DRefProject
      LEFT JOIN Tbl_Main_DefineUser iu ON iu.Company = h.Company AND iu.UserID = h.RefIssuant
      LEFT JOIN Tbl_Main_DefineUser su ON su.Company = h.Company AND su.UserID = h.RefSeconder
      LEFT JOIN LATERAL (SELECT v.CodeFormal, v.NameFormal FROM View_Acc_ListFormal v WHERE v.Company = h.Company
                            AND v.RecNo = h.RefFormal AND v.StateFormal IN (2, 3) LIMIT 1) f ON true
     WHERE h.Company = Main.Fun_SessionCompany() AND h.RecNo = ANY (p_recnos)
     ORDER BY h.DocumentNo, d.Row
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_OrderBuyPrint(integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_OrderBuyPrint(integer[]) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_OrderBuyPrint IS
    'The rows of the print of service purchase requests. Called by the service purchase request window''s print.';
