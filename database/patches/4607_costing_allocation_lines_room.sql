-- Every save of a station allocation or of an allocation to products writes all of its lines again
-- (dbo.SP_Cos_SaveCostSharingStation, dbo.SP_Cos_SaveCostSharingProduct): half of each page of their
-- line tables is left free, so that a line's new version stays on its page and needs no new index entry
-- (bench_allocation: a thousand lines rewritten in a third of the time).
ALTER TABLE dbo.Tbl_Cos_DetailSharingStations SET (fillfactor = 50);
ALTER TABLE dbo.Tbl_Cos_DetailCostSharingProduct SET (fillfactor = 50);
-- An allocation's product lines found by their allocation, not among all the company's.
CREATE INDEX IF NOT EXISTS Tbl_Cos_DetailCostSharingProduct_Allocation
    ON dbo.Tbl_Cos_DetailCostSharingProduct (Company, RefRecno);
