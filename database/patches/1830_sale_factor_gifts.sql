-- A gift row of a sale document (IsGift 1) that a quantity factor gave is named by that factor's row in
-- Sal.Tbl_DetailQtyBelong (RefBaseDRecNo); each goes with the other, so removing a factor, or its gift row,
-- leaves neither behind: the gift row takes its factor row with it by this key, the factor row its gift row
-- by Sal.Trg_DetailQtyBelong_Gift.
DELETE FROM Sal.Tbl_DetailQtyBelong q
 WHERE q.RefBaseDRecNo IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d WHERE d.Company = q.Company AND d.DRecNo = q.RefBaseDRecNo);
ALTER TABLE Sal.Tbl_DetailQtyBelong DROP CONSTRAINT IF EXISTS FK_Tbl_DetailQtyBelong_GiftRow;
ALTER TABLE Sal.Tbl_DetailQtyBelong ADD CONSTRAINT FK_Tbl_DetailQtyBelong_GiftRow
    FOREIGN KEY (Company, RefBaseDRecNo) REFERENCES Sal.Tbl_DetailDocument (Company, DRecNo) ON DELETE CASCADE;
-- One factor row names a gift row.
CREATE UNIQUE INDEX IF NOT EXISTS Tbl_DetailQtyBelong_GiftRow ON Sal.Tbl_DetailQtyBelong (Company, RefBaseDRecNo)
    WHERE RefBaseDRecNo IS NOT NULL;
