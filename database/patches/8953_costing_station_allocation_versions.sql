-- A station allocation's record version: the allocation with its lines, accounts, cost-factor types and the
-- lines taken out of its runs, so that another user's save between the allocation window's read and its
-- save refuses that save.
SELECT Main.SP_VersionRecords('cos.stationsharing', 'dbo.Tbl_Cos_HeadSharingStations', ARRAY['Id'], 'Company', false);
SELECT Main.SP_VersionRecords('cos.stationsharing', t, ARRAY['RefId'])
  FROM unnest(ARRAY['dbo.Tbl_Cos_DetailSharingStations', 'dbo.Tbl_Cos_DetailSharingStationsMoeins',
                    'dbo.Tbl_Cos_DetailSharingStationsTypeMoeins', 'dbo.Tbl_Cos_SharingStationsLeftOut']) t;
