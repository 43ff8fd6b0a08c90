-- The status of the fiscal year's work reports (daily and project alike) dated in a range: for each report of
-- an activity of the kind given (1 the company's own production, 2 production for a fee) the warehouse
-- documents issued from it. Kind 1: the product receipt (1004, 1005) and the consumption issue (1121);
-- kind 2: the consignment receipt (1006), the consignment return (1085) and the service consumption
-- (1136). A receipt stands on the report's product rows (base 4002), an issue on the receipt's rows (base
-- the receipt's kind), so each issue is matched by its own base kind. Read with the caller's rights: only
-- the session's company, the reports the user sees (dbo.Fun_Por_SeesReport) and the documents the
-- warehouse's row security lets him read. Needs right 7244.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_ReportStatus(p_company integer, p_fiscal_year varchar, p_from varchar,
                                                    p_to varchar, p_kind integer)
RETURNS TABLE (Recno integer, ReportNo varchar, ReportDate varchar, CodeActivity varchar,
               NameActivity varchar, PorClrDocumentNo bigint, PorNameCellar varchar, UseClrDocumentNo bigint,
               UseNameCellar varchar, SerClrDocumentNo bigint, SerNameCellar varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM dbo.Fun_Por_Company(p_company);
    PERFORM dbo.Fun_Por_RequireRight(7244);
    RETURN QUERY
    WITH reports AS (
        SELECT r.RecNo, r.ReportNo, r.ReportDate, a.CodeActivity, a.NameActivity, r.RNCellarpro, r.RNCellarUse,
               r.RNCellarService
          FROM Tbl_Por_DailyReport r
          JOIN Tbl_Por_ProductionActivity a ON a.Company = r.Company AND a.RecNo = r.RNProductionActivity
         WHERE r.Company = p_company AND r.FiscalYear = p_fiscal_year AND r.ReportDate BETWEEN p_from AND p_to
           AND a.KindOfService = p_kind AND dbo.Fun_Por_SeesReport(r.Company, r.IssuantID)),
    receipts AS (
        SELECT po.RefRecNo, d.IndexDocument, d.DocumentNo, d.DRecNo
          FROM Tbl_Por_ProductionObject po
          JOIN View_Clr_AllDocument d ON d.Company = po.Company AND d.IndexAdvert = 4002
                                     AND d.RecNoAdvert = po.DRecNo
         WHERE po.Company = p_company AND po.RefRecNo IN (SELECT x.RecNo FROM reports x)
           AND d.IndexDocument = ANY (CASE p_kind WHEN 1 THEN ARRAY[1004, 1005] ELSE ARRAY[1006] END)),
    issues AS (
        SELECT rc.RefRecNo, d.IndexDocument, max(d.DocumentNo) AS DocumentNo
          FROM receipts rc
          JOIN View_Clr_AllDocument d ON d.Company = p_company AND d.IndexAdvert = rc.IndexDocument
                                     AND d.RecNoAdvert = rc.DRecNo
         WHERE d.IndexDocument = ANY (CASE p_kind WHEN 1 THEN ARRAY[1121] ELSE ARRAY[1085, 1136] END)
         GROUP BY rc.RefRecNo, d.IndexDocument)
    SELECT r.RecNo, r.ReportNo::varchar, r.ReportDate::varchar, r.CodeActivity::varchar,
           r.NameActivity::varchar,
           (SELECT max(rc.DocumentNo) FROM receipts rc WHERE rc.RefRecNo = r.RecNo)::bigint,
           cp.NameCellar::varchar,
           (SELECT i.DocumentNo FROM issues i
             WHERE i.RefRecNo = r.RecNo AND i.IndexDocument IN (1121, 1085))::bigint,
           cu.NameCellar::varchar,
           (SELECT i.DocumentNo FROM issues i WHERE i.RefRecNo = r.RecNo AND i.IndexDocument = 1136)::bigint,
           CASE WHEN p_kind = 2 THEN cs.NameCellar END::varchar
      FROM reports r
      LEFT JOIN Tbl_Clr_DefineCellar cp ON cp.Company = p_company AND cp.RecNo = r.RNCellarpro
      LEFT JOIN Tbl_Clr_DefineCellar cu ON cu.Company = p_company AND cu.RecNo = r.RNCellarUse
      LEFT JOIN Tbl_Clr_DefineCellar cs ON cs.Company = p_company AND cs.RecNo = r.RNCellarService
     ORDER BY r.ReportDate, r.RecNo;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_ReportStatus(integer, varchar, varchar, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_ReportStatus(integer, varchar, varchar, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_ReportStatus IS
    'Work reports of a range with the warehouse documents issued from them. Read by the status report of work reports.';
