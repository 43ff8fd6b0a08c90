-- A period's sales, production and purchase forecasts' record versions, kept on the period's record with the
-- forecast rows and their day rows, so that another user's save of a forecast list between the forecast
-- window's read and its save refuses that save.
SELECT Main.SP_VersionRecords(f, 'dbo.Tbl_Clr_StandardPeriod', ARRAY['RecNo'], 'Company', false)
  FROM unnest(ARRAY['bud.salesforecast', 'bud.productionforecast', 'bud.purchaseforecast']) f;
SELECT Main.SP_VersionRecords(f, t, ARRAY['RefMaster'])
  FROM unnest(ARRAY['bud.salesforecast', 'bud.productionforecast', 'bud.purchaseforecast'],
              ARRAY['dbo.Tbl_Bud_SalObject', 'dbo.Tbl_Bud_ProObject', 'dbo.Tbl_Bud_BuyObject']) g(f, t);
SELECT Main.SP_VersionRecordsThrough(f, t || 'Detail', ARRAY[r], t, ARRAY['RecNo'])
  FROM unnest(ARRAY['bud.salesforecast', 'bud.productionforecast', 'bud.purchaseforecast'],
              ARRAY['dbo.Tbl_Bud_SalObject', 'dbo.Tbl_Bud_ProObject', 'dbo.Tbl_Bud_BuyObject'],
              ARRAY['RNSalObject', 'RNProObject', 'RNBuyObject']) g(f, t, r);
