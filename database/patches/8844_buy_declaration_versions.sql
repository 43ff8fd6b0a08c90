-- A purchase price declaration's record version, its rows with it, so that another user's save between the
-- declarations window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('clr.buydeclaration', 'dbo.Tbl_Clr_HeadObjectBuyDeclaration', ARRAY['RecNo'],
                              'Company', true);
SELECT Main.SP_VersionRecords('clr.buydeclaration', 'dbo.Tbl_Clr_DetailObjectBuyDeclaration', ARRAY['RefRecNo']);
