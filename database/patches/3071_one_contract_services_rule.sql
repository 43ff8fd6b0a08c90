-- A contract's service purchases are held to its services by one rule, dbo.Trg_Buy_DetailDocument_Treaty,
-- which also follows a header put under a contract; the statement-level copy of it goes.
DROP TRIGGER IF EXISTS Trg_Buy_DetailDocument_TreatyServices ON dbo.Tbl_Buy_DetailDocument;
DROP TRIGGER IF EXISTS Trg_Buy_DetailDocument_TreatyServicesChange ON dbo.Tbl_Buy_DetailDocument;
DROP FUNCTION IF EXISTS dbo.Trg_Buy_DetailDocument_TreatyServices();
