-- The first administrator holds every right, the catalogue's root entry (0) too: the menus show an entry
-- that carries no right of its own only to a holder of the root.
INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)
SELECT u.Company, u.UserID, 0 FROM Tbl_Main_DefineUser u WHERE u.UserName = 'ادمين تاروانل'
ON CONFLICT DO NOTHING;
