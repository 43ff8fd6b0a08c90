-- Every budget detail account of the kinds that have a table here, one row each, by its key (unique across
-- the kinds, one key series) and kind. Read with the reader's own rights, so each role sees its company's.
CREATE OR REPLACE VIEW dbo.View_Bud_ListFormal WITH (security_invoker = true) AS
SELECT f.Company, f.RecNo, f.CodeFormal::varchar(30) AS CodeFormal, f.NameFormal::varchar(200) AS NameFormal,
       f.StateFormal, f.Active,
       (ARRAY['ساير', 'اشخاص', 'شرکتها', 'مراکز هزينه', 'فعالیت', 'اعتبارات اسنادي', 'حسابهاي بانکي', 'ارز',
              'انبار', 'اموال و دارايي ثابت', 'صندوق', 'گروه کالا فروش', 'گروه مشتري'])[f.StateFormal]::varchar(50)
           AS TypeFormal,
       (CASE WHEN f.Active = 1 THEN 'فعال' ELSE 'غير فعال' END)::varchar(20) AS SActive
  FROM (SELECT Company, RecNo, CodeOther AS CodeFormal, NameOther AS NameFormal, 1 AS StateFormal, Active
          FROM dbo.Tbl_Bud_DefineOther
        UNION ALL
        SELECT Company, RecNo, CodePersona, btrim(NamePersona) || ' ' || btrim(FamilyPersona), 2, Active
          FROM dbo.Tbl_Bud_DefinePersona
        UNION ALL
        SELECT Company, RecNo, CodeCompany, NameCompany, 3, Active FROM dbo.Tbl_Bud_DefineCompany
        UNION ALL
        SELECT Company, RecNo, CodeCostCenter, NameCostCenter, 4, Active FROM dbo.Tbl_Bud_DefineCostCenter
        UNION ALL
        SELECT Company, RecNo, CodeProject, NameProject, 5, Active FROM dbo.Tbl_Bud_DefineProject
        UNION ALL
        SELECT Company, RecNo, CodeCredibility, NameCredibility, 6, Active FROM dbo.Tbl_Bud_DefineCredibility
        UNION ALL
        SELECT Company, RecNo, CodeFormal, NameValuta, 8, Active FROM dbo.Tbl_Bud_DefineValuta
        UNION ALL
        SELECT Company, RecNo, CodeCellar, NameCellar, 9, Active FROM dbo.Tbl_Bud_DefineCellar) f;
GRANT SELECT ON dbo.View_Bud_ListFormal TO tarvanel_user;

COMMENT ON VIEW dbo.View_Bud_ListFormal IS
    'Budget detail accounts of every kind with a table; its name is also the key series of them all. Read by the budget coding windows, pickers, vouchers and forecasts.';
