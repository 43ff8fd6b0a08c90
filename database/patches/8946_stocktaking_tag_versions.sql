-- A stock-taking tag's record version, its rows with their counts included, so that another user's count,
-- an entry of counted quantities or the tag's settlement between the count sheet's read and its save
-- refuses that save.
SELECT Main.SP_VersionRecords('clr.supplytag', 'dbo.Tbl_Clr_HeadSupplyTag', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('clr.supplytag', 'dbo.Tbl_Clr_DetailSupplyTag', ARRAY['RefRecNo']);
