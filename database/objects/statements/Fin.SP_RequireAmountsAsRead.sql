-- Refuses a statement's save of typed amounts when an item's stored amounts are not the ones its window read
-- (p_read_values and p_read_prev beside p_items; null or a missing one: none read), so that another user's
-- amounts saved in between are never written over unseen. Its refusal has SQLSTATE TV001, by which the window
-- offers to read the statement again. The caller holds the statement's row.
CREATE OR REPLACE FUNCTION Fin.SP_RequireAmountsAsRead(p_items integer[], p_read_values numeric[],
                                                       p_read_prev numeric[])
RETURNS void LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM unnest(p_items) WITH ORDINALITY AS g(item, n)
                 LEFT JOIN Fin.Tbl_ReportData d ON d.RefReportItem = g.item
                WHERE (d.Value, d.PrevValue) IS DISTINCT FROM (p_read_values[g.n], p_read_prev[g.n])) THEN
        RAISE EXCEPTION 'اطلاعات توسط کاربر دیگری تغییر کرده است' USING ERRCODE = 'TV001';
    END IF;
END $$;
-- Run with the caller's rights by the save, which runs with them too: the rows it reads are the caller's.
GRANT EXECUTE ON FUNCTION Fin.SP_RequireAmountsAsRead(integer[], numeric[], numeric[]) TO tarvanel_user;

COMMENT ON FUNCTION Fin.SP_RequireAmountsAsRead IS
    'Refuses a save of a statement''s typed amounts changed since its window read them. Called by Fin.SP_SaveReportData.';
