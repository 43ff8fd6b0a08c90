-- The confirmed rows of the session company's service purchase requests of the fiscal year p_fiscalyear
-- (its start date) that a service purchase of that year dated p_date may still take, with what is open of each: the confirmed quantity less what service purchase rows
-- already took (the rows of document p_document aside, whose stored rows its save replaces). Read as the
-- caller (what was taken whoever took it, dbo.Fun_Buy_BaseDrawn): the save counts the open quantity again
-- under its own locks.
DROP FUNCTION IF EXISTS dbo.Fun_Buy_OpenRequestRows(varchar, integer);
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_OpenRequestRows(p_fiscalyear varchar, p_date varchar, p_document integer)
RETURNS TABLE (DRecNo integer, RecNo integer, IndexDocument integer, DocumentNo integer, ConfDate varchar,
               "Row" integer, RNObject integer, CodeObject varchar, NameObject varchar, RNScruple integer,
               NameScruple varchar, Qty numeric, Debris numeric, RNCostCenter integer,
               CodeCostCenter varchar, NameCostCenter varchar, RNProject integer, CodeProject varchar,
               NameProject varchar, Des varchar)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT d.DRecNo, h.RecNo, h.IndexDocument, h.DocumentNo, h.ConfDate, d.Row, s.RecNo, s.ServiceCode::varchar,
           s.ServiceName::varchar, d.RNScruple, u.NameScruple::varchar, d.Qty,
           d.Qty - coalesce(t.Taken, 0), d.DRefCostCenter, c.CodeCostCenter::varchar, c.NameCostCenter::varchar,
           d.DRefProject, p.CodeProject::varchar, p.NameProject::varchar, d.Des::varchar
      FROM Tbl_Buy_HeadOrderBuy h
      JOIN Tbl_Buy_DetailOrderBuy d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
      JOIN Sal.Tbl_DefineService s ON s.Company = d.Company AND s.RecNo = d.RNService
      LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RNScruple
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = d.Company AND c.RecNo = d.DRefCostCenter
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.DRefProject
      LEFT JOIN LATERAL (SELECT dbo.Fun_Buy_BaseDrawn(d.Company, 1171, d.DRecNo, p_document) AS Taken) t ON true
     WHERE h.Company = Main.Fun_SessionCompany() AND h.FiscalYear = p_fiscalyear AND d.DIndexStatus = 2 AND coalesce(h.ConfDate, '') <> ''
       AND h.ConfDate <= p_date AND d.Qty - coalesce(t.Taken, 0) > 0
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_OpenRequestRows(varchar, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_OpenRequestRows(varchar, varchar, integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_OpenRequestRows IS
    'Open confirmed rows of service purchase requests a service purchase of the fiscal year and date may take (the service purchase window''s base list).';
