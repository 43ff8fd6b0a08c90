-- A purchase contract detail's record version: the detail with its item rows and deductions, so that another
-- user's save between the contract details window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('buy.treaty', 'dbo.Tbl_Buy_DetailTreaty', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('buy.treaty', t, ARRAY['RefRecNo'])
  FROM unnest(ARRAY['dbo.Tbl_Buy_ObjectTreaty', 'dbo.Tbl_Buy_DeductionsTreaty']) t;
