-- Warehouse rows on a daily report's rows, by the report row's key through coalesce(RecNoAdvert, 0), under a
-- condition only their readers state. A look-up by the plain column implies `RecNoAdvert IS NOT NULL`, the
-- condition of the based-rows index (company, base key) and of the taken-rows index: once the rows'
-- statistics read those partial indexes empty (another company's rows written and cleared on the same
-- server, then the first reports) each of them cost one row and one page, and the based-rows index, taken
-- for its company column's correlation, was read whole for each key (the documents check after two runs of
-- 500-row receipts: 35 buffers a key, about 30 ms a call against 0.6). The coalesce is not strict, so a
-- look-up by it implies no other index's condition, and only this index holds it. Its own condition is one
-- no other look-up implies: under `IndexAdvert = 4002` alone it was a rival of the look-up by report number
-- (read whole, in the same states). Report row keys are positive, so the rows left out never meet one.
DROP INDEX IF EXISTS Tbl_Clr_DetailDocument_ReportRow;
CREATE INDEX Tbl_Clr_DetailDocument_ReportRow ON Tbl_Clr_DetailDocument ((coalesce(RecNoAdvert, 0)), Company)
    WHERE IndexAdvert = 4002 AND coalesce(RecNoAdvert, 0) > 0;
