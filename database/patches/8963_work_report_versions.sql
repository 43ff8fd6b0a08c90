-- A work report's record version: the header with its product rows, their people and its stoppages, so
-- that another user's save, a confirmation or a quantities' change between the report window's read and its
-- save refuses that save with the document's own message. A product row's consumption and activities name
-- the row, not the report: they are written with the rows, which move the version.
SELECT Main.SP_VersionRecords('por.report', 'dbo.Tbl_Por_DailyReport', ARRAY['RecNo'], 'Company', true);
SELECT Main.SP_VersionRecords('por.report', t, ARRAY['RefRecNo'])
  FROM unnest(ARRAY['dbo.Tbl_Por_ProductionObject', 'dbo.Tbl_Por_PersonelObject', 'dbo.Tbl_Por_StopTime']) t;
