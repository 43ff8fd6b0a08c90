-- A budget company's employee of one name is one person whichever forms of yeh and kaf the name is written with.
-- Each call rebuilds the index, so each finds it anew by its name.
SELECT Main.SP_FoldUniqueName('dbo.Tbl_Bud_DefineEmployee_Name', 'NameEmployee');
SELECT Main.SP_FoldUniqueName('dbo.Tbl_Bud_DefineEmployee_Name', 'FamilyEmployee');
