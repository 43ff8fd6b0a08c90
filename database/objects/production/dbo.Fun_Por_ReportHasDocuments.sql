-- Whether warehouse rows stand on a daily report: rows based on kind 4002 that carry the report's number in
-- its fiscal year (the number is unique there), or that name one of its product rows (receipts and
-- inspections) or consumption rows (other kinds) whatever number they carry. Such a report keeps what it holds.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_ReportHasDocuments(p_company integer, p_recno integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM Tbl_Por_DailyReport r
                     JOIN Tbl_Clr_DetailDocument d
                       ON d.Company = r.Company AND d.IndexAdvert = 4002 AND d.DFiscalYear = r.FiscalYear
                      AND d.AdvertNo = r.ReportNo::bigint
                    WHERE r.Company = p_company AND r.RecNo = p_recno AND r.ReportNo IS NOT NULL)
        OR EXISTS (SELECT 1 FROM Tbl_Por_ProductionObject p
                     JOIN Tbl_Clr_DetailDocument d
                       ON d.Company = p.Company AND d.IndexAdvert = 4002 AND d.RecNoAdvert = p.DRecNo
                    WHERE p.Company = p_company AND p.RefRecNo = p_recno
                      AND Clr.Fun_BaseReportProducts(d.DIndexDocument))
        OR EXISTS (SELECT 1 FROM Tbl_Por_ProductionObject p
                     JOIN Tbl_Por_WasterObject w ON w.Company = p.Company AND w.RefDRecNo = p.DRecNo
                     JOIN Tbl_Clr_DetailDocument d
                       ON d.Company = w.Company AND d.IndexAdvert = 4002 AND d.RecNoAdvert = w.RowID
                    WHERE p.Company = p_company AND p.RefRecNo = p_recno
                      AND NOT Clr.Fun_BaseReportProducts(d.DIndexDocument))
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_ReportHasDocuments(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Por_ReportHasDocuments IS
    'Whether warehouse documents stand on a daily report. Called by the report functions and their state triggers.';
