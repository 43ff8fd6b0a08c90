-- Warehouse rows on a daily report's rows, by the report row's key through coalesce(RecNoAdvert, 0). A look-up
-- by the plain column implies `RecNoAdvert IS NOT NULL`, the condition of the based-rows index (company,
-- base key) and of the taken-rows index: once the rows' statistics read those partial indexes empty (a
-- clearing of another company's rows, then the first reports on the server) each of them cost one row and
-- one page, and the based-rows index, taken for its company column's correlation, was read whole for each
-- key (the documents check after two runs of 500-row receipts: 35 buffers a key, about 7 ms a look-up of
-- 200 keys, against two). The coalesce is not strict, so a look-up by it implies no index's condition but
-- this one's, and only this index holds the expression: whatever the statistics say, no other index can
-- give the rows. Report row keys are positive, so the rows with no base (null) never meet one.
DROP INDEX IF EXISTS Tbl_Clr_DetailDocument_ReportRow;
CREATE INDEX Tbl_Clr_DetailDocument_ReportRow ON Tbl_Clr_DetailDocument ((coalesce(RecNoAdvert, 0)), Company)
    WHERE IndexAdvert = 4002;
