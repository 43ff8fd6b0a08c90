-- The budget accounts a station's standard forecasts use in a period, read with the reader's own rights (so
-- its company only, both budget kinds and every branch): FormIndex 1 the overhead forecast, 2 the salary
-- forecast's lines.
CREATE OR REPLACE VIEW dbo.View_Bud_StandardStimateAccounts WITH (security_invoker = true) AS
SELECT DISTINCT o.Company, o.RNPeriod, o.RNStation, o.RNMoein, 1 AS FormIndex
  FROM dbo.Tbl_Bud_EstimateCostOverhead o
UNION
SELECT DISTINCT o.Company, o.RNPeriod, o.RNStation, c.RNMoein, 2 AS FormIndex
  FROM dbo.Tbl_Bud_EstimateSalaryCosts c
  JOIN dbo.Tbl_Bud_EstimateSalaryOrganization o ON o.Company = c.Company AND o.Id = c.RefId;
GRANT SELECT ON dbo.View_Bud_StandardStimateAccounts TO tarvanel_user;
COMMENT ON VIEW dbo.View_Bud_StandardStimateAccounts IS
    'Budget accounts of a station''s salary and overhead forecasts per period. Read by the forecast windows'' account pickers.';
