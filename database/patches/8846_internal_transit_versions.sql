-- An internal transit permit's record version, its tally rows with it, so that another user's save between
-- the permit window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('clr.transit', 'dbo.Tbl_Clr_HeadInternalTransit', ARRAY['HeadInternalTransitId'],
                              'Company', true);
SELECT Main.SP_VersionRecords('clr.transit', 'dbo.Tbl_Clr_DetailInternalTransit', ARRAY['HeadInternalTransitId']);
