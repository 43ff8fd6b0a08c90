-- The print of purchase requests or orders: one row per line of each document (a document without lines
-- gives one row with empty line columns), the header's columns, its cost centre, project, requester, issuer,
-- confirmer and state caption beside each line's item, unit, quantities, cost centre, project, barcode and
-- description (a service line's service in the item's columns). Read under the reader's own rights (row security).
CREATE OR REPLACE FUNCTION Clr.Fun_OrderBuyPrint(p_recnos integer[])
RETURNS TABLE (TechnicalSpecs varchar, RecNo integer, IndexDocument integer, DocumentNo integer,
               DocumentDate varchar, NeedDate varchar, ConfDate varchar, Title varchar, IndexStatus integer,
               FullDes text, CodeCostCenter varchar, NameCostCenter varchar, CodeProject varchar,
               NameProject varchar, Issuant varchar, Seconder varchar, "row" integer, CodeObject varchar,
               NameObject varchar, NameScruple varchar, RqstQty numeric, Qty numeric, DCodeCostCenter varchar,
               DNameCostCenter varchar, DCodeProject varchar, DNameProject varchar, BarCode varchar, Des varchar,
               CodeFormal varchar, NameFormal varchar, Status text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT o.TechnicalSpecs, h.RecNo, h.IndexDocument, h.DocumentNo, h.DocumentDate, h.NeedDate, h.ConfDate, h.Title,
           h.IndexStatus, h.FullDes, c.CodeCostCenter, c.NameCostCenter, p.CodeProject, p.NameProject, iu.UserName,
           su.UserName, d.Row, coalesce(o.CodeObject, sv.ServiceCode), coalesce(o.NameObject, sv.ServiceName), u.NameScruple, d.RqstQty, d.Qty, dc.CodeCostCenter,
           dc.NameCostCenter, dp.CodeProject, dp.NameProject, b.BarCode, d.Des, f.CodeFormal, f.NameFormal,
           CASE h.IndexStatus WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'ابطال' WHEN 4 THEN 'اختتام' END
      FROM Clr.Tbl_HeadOrderBuy h
      LEFT JOIN Clr.Tbl_DetailOrderBuy d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Sal.Tbl_DefineService sv ON sv.Company = d.Company AND sv.RecNo = d.RNService AND d.KindOfService = 2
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
GRANT EXECUTE ON FUNCTION Clr.Fun_OrderBuyPrint(integer[]) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_OrderBuyPrint IS
    'The rows of the print of purchase requests or orders. Called by the purchase request and order window''s print.';
