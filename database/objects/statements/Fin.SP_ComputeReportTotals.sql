-- A statement's totals and repeating lines from its typed amounts: a line with a data reference takes the
-- amounts of the line it names (a heading's total included), a node with a total the signed sum of its
-- children (decreasing subtracted, increasing added; on the statement a child without a sign is left out,
-- inside a note it is added), the current column by isNegative, the previous-year column by
-- PrevIsNegative; rounds repeat until nothing changes, so totals climb the tree and references follow.
-- Rows whose two amounts are empty or zero are then removed. Exact numeric throughout.
CREATE OR REPLACE FUNCTION Fin.SP_ComputeReportTotals(p_report integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_changed integer;
    v_more integer;
    v_round integer := 0;
BEGIN
    LOOP
        INSERT INTO Fin.Tbl_ReportData AS d (RefReportItem, Value, PrevValue)
        SELECT r.RecNo, sd.Value, sd.PrevValue
          FROM Fin.Tbl_ReportItems r
          JOIN Fin.Tbl_ReportItems s ON s.RefReport = r.RefReport AND s.RefTemplate = r.RefData
          LEFT JOIN Fin.Tbl_ReportData sd ON sd.RefReportItem = s.RecNo
         WHERE r.RefReport = p_report AND r.RefData IS NOT NULL
        ON CONFLICT (RefReportItem) DO UPDATE SET Value = EXCLUDED.Value, PrevValue = EXCLUDED.PrevValue
         WHERE (d.Value, d.PrevValue) IS DISTINCT FROM (EXCLUDED.Value, EXCLUDED.PrevValue);
        GET DIAGNOSTICS v_changed = ROW_COUNT;

        INSERT INTO Fin.Tbl_ReportData AS d (RefReportItem, Value, PrevValue)
        SELECT t.RecNo,
               coalesce(sum(CASE c.isNegative WHEN 1 THEN -cd.Value WHEN 0 THEN cd.Value
                                 ELSE CASE WHEN t.isNote = 1 THEN cd.Value END END), 0),
               coalesce(sum(CASE c.PrevIsNegative WHEN 1 THEN -cd.PrevValue WHEN 0 THEN cd.PrevValue
                                 ELSE CASE WHEN t.isNote = 1 THEN cd.PrevValue END END), 0)
          FROM Fin.Tbl_ReportItems t
          LEFT JOIN Fin.Tbl_ReportItems c ON c.RefReport = t.RefReport AND c.RefParent = t.RefTemplate
          LEFT JOIN Fin.Tbl_ReportData cd ON cd.RefReportItem = c.RecNo
         WHERE t.RefReport = p_report AND t.SummaryType = 1 AND t.HasManualData = 0
         GROUP BY t.RecNo
        ON CONFLICT (RefReportItem) DO UPDATE SET Value = EXCLUDED.Value, PrevValue = EXCLUDED.PrevValue
         WHERE (d.Value, d.PrevValue) IS DISTINCT FROM (EXCLUDED.Value, EXCLUDED.PrevValue);
        GET DIAGNOSTICS v_more = ROW_COUNT;
        v_round := v_round + 1;
        EXIT WHEN v_changed + v_more = 0 OR v_round > 200;
    END LOOP;
    DELETE FROM Fin.Tbl_ReportData d
     USING Fin.Tbl_ReportItems i
     WHERE i.RecNo = d.RefReportItem AND i.RefReport = p_report
       AND coalesce(d.Value, 0) = 0 AND coalesce(d.PrevValue, 0) = 0;
END $$;
GRANT EXECUTE ON FUNCTION Fin.SP_ComputeReportTotals(integer) TO tarvanel_user;
COMMENT ON FUNCTION Fin.SP_ComputeReportTotals IS
    'A statement''s totals and repeated lines worked out from its typed amounts. Called by Fin.SP_SaveReportData.';
