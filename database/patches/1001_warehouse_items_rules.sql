-- Codes the window proposes are suggestions; the index decides. A place's code is its parent's code and a
-- segment, so two users adding a child to one place at once cannot both take the same code.
DROP INDEX IF EXISTS Tbl_Clr_PhysicalPlace_Code;
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_PhysicalPlace_Code ON Tbl_Clr_PhysicalPlace (Company, CodePhysical);

-- No two items of a company with the same title and attribute description, spaces ignored. Titles run to
-- 2000 characters, past what an index entry holds, so the index keeps their digest.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_DefineObject_NameDes ON Tbl_Clr_DefineObject (Company,
    md5(replace(NameObject, ' ', '') || chr(1) || replace(coalesce(DesObject, ''), ' ', '')));

-- A warehouse is also a detail account of kind 9, whose code is unique among that kind's entries.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_Clr_DefineCellar_CodeFormal
    ON Tbl_Clr_DefineCellar (Company, (COALESCE(CodeFormal, CodeCellar)));
