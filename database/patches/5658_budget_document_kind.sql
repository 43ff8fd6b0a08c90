-- The budget voucher's document kind (100), so that the numbering-bases window of the budget system has a
-- kind to number and a budget voucher can be saved once a range is set. Every company present gets it now;
-- a company made later gets it from the built-in list when its numbering bases are opened. A title a
-- company gave the kind already stays.
INSERT INTO Tbl_Main_BuiltInDocument (CodeSystem, IndexDocument, NameDocument)
VALUES (8, 100, 'سند بودجه')
ON CONFLICT (CodeSystem, IndexDocument) DO NOTHING;

INSERT INTO Tbl_Main_TableDocument (Company, IndexDocument, NameDocument)
SELECT c.CompanyID, k.IndexDocument, k.NameDocument
  FROM Tbl_Main_DefineCompany c
  JOIN Tbl_Main_BuiltInDocument k ON k.CodeSystem = 8
ON CONFLICT (Company, IndexDocument) DO NOTHING;
