-- A tag's counted serials move the tag's record version, so that another user's serial count between the
-- serial count window's read and its save refuses that save. The tag is made the family's parent here as
-- well, as the tag's own patch makes it, since this patch may run first.
SELECT Main.SP_VersionRecords('clr.supplytag', 'dbo.Tbl_Clr_HeadSupplyTag', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('clr.supplytag', 'dbo.Tbl_Clr_CountSerialObject', ARRAY['RefRecNo']);
