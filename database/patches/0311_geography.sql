-- A place's own key is Parent and Child names the place above it (0 for a top place), as the place
-- pickers of every module read them; the delivered tree keys its places the same way.
ALTER TABLE Tbl_Main_Geography DROP CONSTRAINT tbl_main_geography_pkey;
ALTER TABLE Tbl_Main_Geography ALTER COLUMN Child SET DEFAULT 0;
ALTER TABLE Tbl_Main_Geography ADD PRIMARY KEY (Parent, Company);
CREATE INDEX Ix_Main_Geography_Child ON Tbl_Main_Geography (Company, Child);
ALTER TABLE Tbl_Main_FixGeography DROP CONSTRAINT tbl_main_fixgeography_pkey;
ALTER TABLE Tbl_Main_FixGeography ALTER COLUMN Child SET NOT NULL;
ALTER TABLE Tbl_Main_FixGeography ADD PRIMARY KEY (Parent);

-- The places window edits and deletes with rights 603 and 604 (0200 put them in the catalogue); a new place
-- needs no server right, because any user's first look at the geography copies the delivered tree.
GRANT UPDATE, DELETE ON Tbl_Main_Geography TO tarvanel_user;
