-- A period's salary cost estimates' record versions, costing's and the budget's, kept on the period's record
-- with the organisation rows and, two levels down, their cost lines, so that another user's save between the
-- salary window's read and its save refuses that save.
SELECT Main.SP_VersionRecords(f, 'dbo.Tbl_Clr_StandardPeriod', ARRAY['RecNo'], 'Company', false)
  FROM unnest(ARRAY['cos.salarycosts', 'bud.salarycosts']) f;
SELECT Main.SP_VersionRecords(f, m || 'Organization', ARRAY['RNPeriod']),
       Main.SP_VersionRecordsThrough(f, m || 'Costs', ARRAY['RefId'], m || 'Organization', ARRAY['Id'])
  FROM unnest(ARRAY['cos.salarycosts', 'bud.salarycosts'],
              ARRAY['dbo.Tbl_Cos_EstimateSalary', 'dbo.Tbl_Bud_EstimateSalary']) g(f, m);
