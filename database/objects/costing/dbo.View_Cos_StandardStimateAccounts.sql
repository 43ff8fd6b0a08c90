-- The accounts a station's standard forecast uses in a period, read with the reader's own rights (so its
-- company only): FormIndex 2 the overhead forecast (the salary forecast joins with its module).
CREATE OR REPLACE VIEW dbo.View_Cos_StandardStimateAccounts WITH (security_invoker = true) AS
SELECT DISTINCT o.Company, o.RNPeriod, o.RNStation, o.RNMoein, m.CodeMoein, m.NameMoein, 2 AS FormIndex
  FROM dbo.Tbl_Cos_EstimateCostOverhead o
  JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = o.Company AND m.RecNo = o.RNMoein;
GRANT SELECT ON dbo.View_Cos_StandardStimateAccounts TO tarvanel_user;
COMMENT ON VIEW dbo.View_Cos_StandardStimateAccounts IS
    'Accounts of a station''s standard forecasts per period. Read by dbo.SP_Cos_TempOperationManager (form code 8).';
