-- The record version of a service group's accounts: the group with its rows of the accounts per service
-- group (its own, its services' and its cost centres' and activities'), so that another user's save between
-- the accounts window's read of the group and its save refuses that save (a save over a group's leaf groups
-- moves each leaf's version). The accounts' table holds the inventory kinds' rows too: naming no service
-- group, they move only a version no record has.
SELECT Main.SP_VersionRecords('buy.serviceaccounts', 'Sal.Tbl_GroupService', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('buy.serviceaccounts', 'dbo.Tbl_Clr_CellarKindMoein', ARRAY['RNGroupService']);
