-- The version of a station product line's opening rates (the line with its one rates row), so that another
-- user's save between the opening rates window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('cos.openingrates', 'dbo.Tbl_Cos_DefineObjectStation', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('cos.openingrates', 'dbo.Tbl_Cos_RatesBeginningCourse', ARRAY['RefRecNo'], 'Company');
