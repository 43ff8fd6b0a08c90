-- Employment decrees and their drafts: the header with its information values, item amounts and
-- housing-loan exemption months, a draft and the decree issued from it sharing a number.
SELECT Main.SP_VersionRecords('fee.decree', 'dbo.Tbl_Fee_FiatMaster', ARRAY['PersonelCode', 'FiatCode'], 'Company', false);
SELECT Main.SP_VersionRecords('fee.decree', t, ARRAY['PersonelCode', 'FiatCode'])
  FROM unnest(ARRAY['dbo.Tbl_Fee_FiatDetail', 'dbo.Tbl_Fee_FiatItems', 'dbo.Tbl_Fee_FiatDetail_Exemtion']) t;
SELECT Main.SP_VersionRecords('fee.draft', 'dbo.Tbl_Fee_TempFiatMaster', ARRAY['PersonelCode', 'FiatCode'], 'Company',
                              false);
SELECT Main.SP_VersionRecords('fee.draft', t, ARRAY['PersonelCode', 'FiatCode'])
  FROM unnest(ARRAY['dbo.Tbl_Fee_TempFiatDetail', 'dbo.Tbl_Fee_TempFiatItems', 'dbo.Tbl_Fee_FiatDetail_Exemtion']) t;
