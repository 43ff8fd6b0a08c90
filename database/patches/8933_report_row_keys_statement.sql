-- The keys of a daily report's product rows to their report, and of its consumption and activity rows to
-- their product row, are held by dbo.Trg_Por_ReportRowKeys, once a statement (a save's 600 rows were 600
-- probes), locking what they name as the keys did; a deleted report or product row still takes its rows.
ALTER TABLE Tbl_Por_ProductionObject DROP CONSTRAINT IF EXISTS tbl_por_productionobject_refrecno_company_fkey;
ALTER TABLE Tbl_Por_WasterObject DROP CONSTRAINT IF EXISTS tbl_por_wasterobject_refdrecno_company_fkey;
ALTER TABLE Tbl_Por_ProjectObject DROP CONSTRAINT IF EXISTS tbl_por_projectobject_refdrecno_company_fkey;
