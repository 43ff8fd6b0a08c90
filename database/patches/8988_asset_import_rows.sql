-- The workbook row an asset was imported from (fAssImportEstablishments): a digest of the row's cells and
-- of how many like rows came before it in its sheet. A row whose asset stands is not imported again, by a
-- second run of the same workbook or by another session importing it at the same time
-- (dbo.SP_Ass_SaveEstablishment); the asset's delete frees its row.
ALTER TABLE Tbl_Ass_DetailAsset ADD COLUMN ImportKey varchar(64);
CREATE UNIQUE INDEX Tbl_Ass_DetailAsset_ImportKey ON Tbl_Ass_DetailAsset (Company, ImportKey)
    WHERE ImportKey IS NOT NULL;
