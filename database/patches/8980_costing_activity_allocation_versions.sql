-- An activity allocation's record version: the allocation with its lines and chosen activities, so that
-- another user's save between the allocation window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('cos.projectsharing', 'dbo.Tbl_Cos_ProjectCostSharing', ARRAY['Id'], 'Company', false);
SELECT Main.SP_VersionRecords('cos.projectsharing', t, ARRAY['RefId'])
  FROM unnest(ARRAY['dbo.Tbl_Cos_ProjectCostSharingDetails', 'dbo.Tbl_Cos_ProjectCostSharingProjects']) t;
