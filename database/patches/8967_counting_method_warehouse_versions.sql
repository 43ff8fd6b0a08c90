-- A counting method's warehouses move its record version (the method's row with them), so that another
-- user's choice between the warehouses dialog's read and its save refuses that save.
SELECT Main.SP_VersionRecords('clr.methodcellars', 'dbo.Tbl_Clr_CellarMethod', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('clr.methodcellars', 'dbo.Tbl_Clr_SelectCellar', ARRAY['RefRecNo']);
