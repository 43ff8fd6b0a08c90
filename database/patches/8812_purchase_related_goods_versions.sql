-- A service purchase document's related good's record version, so that another user's save between the
-- related goods window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('buy.detailbuy', 'dbo.Tbl_Buy_DetailBuy', ARRAY['DRecNo'], 'Company', false);
