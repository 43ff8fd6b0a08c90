-- An item formula's record version, its components with it, so that another user's save between the
-- formula window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('clr.formula', 'dbo.Tbl_Clr_HeadFormulaObject', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('clr.formula', 'dbo.Tbl_Clr_DetailFormulaObject', ARRAY['RefRecNo']);
