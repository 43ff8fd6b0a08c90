-- A cost-behaviour row a station allocation uses is refused by one trigger (Trg_Cos_CostFactorsBehaviorInSharing,
-- whose check now covers the allocation's header too); its twin goes.
DROP TRIGGER IF EXISTS Trg_Cos_CostFactorsBehaviorShared ON dbo.Tbl_Cos_CostFactorsBehavior;
DROP FUNCTION IF EXISTS dbo.Trg_Cos_CostFactorsBehaviorShared();
