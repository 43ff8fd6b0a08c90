-- The personnel file's record versions: a person with every sub-record its save replaces, so that an
-- import, a group change or another user's save of any of them refuses a save of the person read before.
SELECT Main.SP_VersionRecords('fee.personnel', 'dbo.Tbl_Fee_DefinePersonel', ARRAY['PersonelCode'], 'Company', false);
SELECT Main.SP_VersionRecords('fee.personnel', t, ARRAY['PersonelCode'])
  FROM unnest(ARRAY['dbo.Tbl_Fee_PersonelAddress', 'dbo.Tbl_Fee_PersonelFamily', 'dbo.Tbl_Fee_WorkHistory',
                    'dbo.Tbl_Fee_StudyLevel', 'dbo.Tbl_Fee_PersonelAccount', 'dbo.Tbl_Fee_PersonelWebPassword']) t;
