-- A company makes its own master rows (chart, items, persons...) unless it takes them from a main office
-- (a warehouse transfer row naming its master): only the first company of an installation was marked so,
-- and no window writes the mark, so a second company or a group member could create no chart at all.
ALTER TABLE Tbl_Main_DefineCompany ALTER COLUMN IsPrimary SET DEFAULT 1;

UPDATE Tbl_Main_DefineCompany c SET IsPrimary = 1
 WHERE c.IsPrimary = 0
   AND NOT EXISTS (SELECT 1 FROM Clr.Tbl_TransferData t WHERE t.Company = c.CompanyID AND t.IsMaster = 1);
