-- An employment record's province and city as geography keys and its bank account as a detail account of the
-- bank-account kind (7), in place of the texts kept before. A record kept from before takes the keys its
-- texts name (a city under the named province first); a text that names no row stays as it was, and the
-- readers show it while the record has no key.
ALTER TABLE Tbl_Loan_PersonnelEmploymentHistory
    ADD COLUMN IF NOT EXISTS Geography_Province integer,
    ADD COLUMN IF NOT EXISTS Geography_City integer,
    ADD COLUMN IF NOT EXISTS RecNoAccountBank integer;

UPDATE Tbl_Loan_PersonnelEmploymentHistory e
   SET Geography_Province = (SELECT g.Parent FROM Tbl_Main_Geography g
                              WHERE g.Company = e.Company AND g.Name = btrim(e.Province)
                              ORDER BY g.Parent LIMIT 1)
 WHERE coalesce(btrim(e.Province), '') <> '';
UPDATE Tbl_Loan_PersonnelEmploymentHistory e
   SET Geography_City = (SELECT g.Parent FROM Tbl_Main_Geography g
                          WHERE g.Company = e.Company AND g.Name = btrim(e.City)
                          ORDER BY g.Child IS NOT DISTINCT FROM e.Geography_Province DESC, g.Parent LIMIT 1)
 WHERE coalesce(btrim(e.City), '') <> '';
UPDATE Tbl_Loan_PersonnelEmploymentHistory e
   SET RecNoAccountBank = (SELECT a.RecNo FROM Tbl_Acc_DefineAccountBank a
                            WHERE a.Company = e.Company
                              AND (a.CodeAccount = btrim(e.NameAccount) OR a.NumberAccount = btrim(e.NumberAccount))
                            ORDER BY a.CodeAccount IS NOT DISTINCT FROM btrim(e.NameAccount) DESC,
                                     a.NumberAccount IS NOT DISTINCT FROM btrim(e.NumberAccount) DESC, a.RecNo
                            LIMIT 1)
 WHERE coalesce(btrim(e.NameAccount), '') <> '' OR coalesce(btrim(e.NumberAccount), '') <> '';
-- A text its key now holds is not kept twice.
UPDATE Tbl_Loan_PersonnelEmploymentHistory e
   SET Province = CASE WHEN e.Geography_Province IS NULL THEN e.Province END,
       City = CASE WHEN e.Geography_City IS NULL THEN e.City END,
       NameAccount = CASE WHEN e.RecNoAccountBank IS NULL THEN e.NameAccount END,
       NumberAccount = CASE WHEN e.RecNoAccountBank IS NULL THEN e.NumberAccount END
 WHERE e.Geography_Province IS NOT NULL OR e.Geography_City IS NOT NULL OR e.RecNoAccountBank IS NOT NULL;

COMMENT ON COLUMN Tbl_Loan_PersonnelEmploymentHistory.Geography_Province IS
    'The province, a geography row of the company (its Parent).';
COMMENT ON COLUMN Tbl_Loan_PersonnelEmploymentHistory.Geography_City IS
    'The city, a geography row of the company (its Parent).';
COMMENT ON COLUMN Tbl_Loan_PersonnelEmploymentHistory.RecNoAccountBank IS
    'The member''s bank account, a detail account of the bank-account kind of the company.';
COMMENT ON COLUMN Tbl_Loan_PersonnelEmploymentHistory.Province IS
    'Kept from before the geography keys, for a record whose text names no geography row; never written since.';
