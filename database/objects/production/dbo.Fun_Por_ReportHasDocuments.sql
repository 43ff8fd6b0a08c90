-- Whether warehouse rows stand on a daily report: rows based on kind 4002 that carry the report's number in
-- its fiscal year (the number is unique there), or that name one of its product rows (receipts and
-- inspections) or consumption rows (other kinds) whatever number they carry. Such a report keeps what it holds.
-- Each look-up is by the warehouse rows' keys (the report's number, its rows' keys), so that it costs the
-- same however many documents the company holds, whatever the planner knows of the tables.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_ReportHasDocuments(p_company integer, p_recno integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp
    -- The session keeps the statements' plans: the tables are analysed again once grown, by rows as by size
    -- (Main.SP_AnalyzeGrownTables, in the report's and the warehouse's saves), which has them planned anew.
    -- Planned at every call for a plan kept from a new company's first reports, the check cost 0.2 ms a call
    -- more (bench_dailyreport: 0.68-0.73 against 0.49-0.54) and no state of the statistics read less.
    AS $$
DECLARE
    v_report record;
    v_products integer[];
    v_consumption integer[];
BEGIN
    SELECT r.ReportNo, r.FiscalYear INTO v_report FROM Tbl_Por_DailyReport r
     WHERE r.Company = p_company AND r.RecNo = p_recno;
    -- The look-ups take indexes led by the number or the row key. By the number, the company is checked in a
    -- form no index serves, so that only the number's own index fits: in the search, a plan made while the
    -- statistics knew no row of the company read all of its rows by the primary key (2-3 ms a call once a
    -- company holds 30,000 rows). By the rows' keys (a key recurs once a company), all of them in one search
    -- through coalesce(RecNoAdvert, 0) under the report-row index's own condition, which no other index can
    -- serve whatever the statistics say, the company again checked on what they find: by the plain column,
    -- the based rows' index (company, base key) could serve them too, and on statistics that read it empty
    -- was read whole for each key. The consumption rows are looked up a product row at a time, each by its
    -- key alone below OFFSET 0: by all the keys at once, the bench's analysed tables planned a slower read.
    IF v_report.ReportNo IS NOT NULL
       AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                    WHERE d.IndexAdvert = 4002 AND d.AdvertNo = v_report.ReportNo::bigint
                      AND d.DFiscalYear = v_report.FiscalYear AND d.Company + 0 = p_company) THEN
        RETURN true;
    END IF;
    v_products := ARRAY(SELECT p.DRecNo FROM Tbl_Por_ProductionObject p
                         WHERE p.Company = p_company AND p.RefRecNo = p_recno);
    IF EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                WHERE d.IndexAdvert = 4002 AND coalesce(d.RecNoAdvert, 0) > 0
                  AND coalesce(d.RecNoAdvert, 0) = ANY (v_products)
                  AND d.Company + 0 = p_company AND Clr.Fun_BaseReportProducts(d.DIndexDocument)) THEN
        RETURN true;
    END IF;
    v_consumption := ARRAY(SELECT w.RowID FROM unnest(v_products) k(Key)
                            CROSS JOIN LATERAL (SELECT w.Company, w.RowID FROM Tbl_Por_WasterObject w
                                                 WHERE w.RefDRecNo = k.Key OFFSET 0) w
                            WHERE w.Company = p_company);
    RETURN EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                    WHERE d.IndexAdvert = 4002 AND coalesce(d.RecNoAdvert, 0) > 0
                      AND coalesce(d.RecNoAdvert, 0) = ANY (v_consumption)
                      AND d.Company + 0 = p_company AND NOT Clr.Fun_BaseReportProducts(d.DIndexDocument));
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_ReportHasDocuments(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Por_ReportHasDocuments IS
    'Whether warehouse documents stand on a daily report. Called by the report functions and their state triggers.';
