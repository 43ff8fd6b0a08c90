-- Stores a statement's typed amounts in one transaction: the lines given (each an item of this statement
-- that takes a hand-entered amount and repeats no other line; null for an empty field), then its totals
-- and repeating lines worked out on the server, so what is stored never depends on what a window added
-- up. The caller's rights (5032) and row security apply to every row. p_read_values and p_read_prev: the
-- lines' amounts as the window read them; a line stored otherwise since is refused and nothing is written
-- (Fin.SP_RequireAmountsAsRead).
DROP FUNCTION IF EXISTS Fin.SP_SaveReportData(integer, integer[], numeric[], numeric[]);
CREATE OR REPLACE FUNCTION Fin.SP_SaveReportData(p_report integer, p_items integer[], p_values numeric[],
                                                 p_prev_values numeric[], p_read_values numeric[] DEFAULT NULL,
                                                 p_read_prev numeric[] DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM 1 FROM Fin.Tbl_Report WHERE RecNo = p_report FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'صورت مالی یافت نشد' USING ERRCODE = 'no_data_found';
    END IF;
    IF cardinality(coalesce(p_items, '{}')) <> cardinality(coalesce(p_values, '{}'))
       OR cardinality(coalesce(p_items, '{}')) <> cardinality(coalesce(p_prev_values, '{}')) THEN
        RAISE EXCEPTION 'تعداد مبالغ با تعداد سطرها برابر نیست' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(p_items) AS g(item)
                WHERE NOT EXISTS (SELECT 1 FROM Fin.Tbl_ReportItems i
                                   WHERE i.RecNo = g.item AND i.RefReport = p_report AND i.HasManualData = 1
                                     AND i.RefData IS NULL)) THEN
        RAISE EXCEPTION 'سطر داده شده مبلغ دستی این صورت مالی نیست' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(p_values || p_prev_values) v WHERE v <> trunc(v)) THEN
        RAISE EXCEPTION 'مبلغ باید عدد صحیح باشد' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM Fin.SP_RequireAmountsAsRead(p_items, p_read_values, p_read_prev);
    INSERT INTO Fin.Tbl_ReportData AS d (RefReportItem, Value, PrevValue)
    SELECT g.item, g.v, g.p FROM unnest(p_items, p_values, p_prev_values) AS g(item, v, p)
    ON CONFLICT (RefReportItem) DO UPDATE SET Value = EXCLUDED.Value, PrevValue = EXCLUDED.PrevValue;
    PERFORM Fin.SP_ComputeReportTotals(p_report);
END $$;
GRANT EXECUTE ON FUNCTION Fin.SP_SaveReportData(integer, integer[], numeric[], numeric[], numeric[], numeric[])
    TO tarvanel_user;
COMMENT ON FUNCTION Fin.SP_SaveReportData IS
    'Stores a statement''s typed amounts and works out its totals. Called by the hand-entry and note windows.';
