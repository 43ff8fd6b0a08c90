-- Every detail account of every kind in one list; StateFormal is the kind. Keys come from one series, so
-- RecNo names one account whatever its kind. The kind's title is an expression, not a join, so that a page
-- in key order is read from each table's key index.
CREATE OR REPLACE VIEW dbo.View_Acc_ListFormal WITH (security_invoker = true) AS
SELECT L.RecNo, L.Company, L.CodeFormal, L.vCodeFormal, L.NameFormal, L.NameFormalEN, L.StateFormal,
       (CASE L.StateFormal WHEN 1 THEN 'سایر' WHEN 2 THEN 'اشخاص' WHEN 3 THEN 'شرکت ها' WHEN 4 THEN 'مراكز مسئوليت'
             WHEN 5 THEN 'فعالیت' WHEN 6 THEN 'اعتبارات اسنادي' WHEN 7 THEN 'حسابهاي بانكي' WHEN 8 THEN 'ارز'
             WHEN 9 THEN 'انبار' WHEN 10 THEN 'اموال و دارايي ثابت' WHEN 11 THEN 'صندوق' WHEN 12 THEN 'گروه کالا فروش'
             WHEN 13 THEN 'گروه مشتريان' END)::varchar(50) AS TypeFormal, L.Active,
       (CASE WHEN L.Active = 1 THEN 'فعال' ELSE 'غير فعال' END)::varchar(10) AS SActive,
       L.DateOpen, L.CodeValuta, L.RNValuta, L.Caption, L.RNGroupFormal,
       NULL::integer AS RefMasterKey, NULL::integer AS RefMasterCompany
  FROM (
    SELECT RecNo, Company, CodeOther::varchar(30) AS CodeFormal, CodeOther::varchar(40) AS vCodeFormal,
           NameOther::varchar(200) AS NameFormal, NameOtherEN::varchar(200) AS NameFormalEN, 1 AS StateFormal,
           Active, NULL::varchar(10) AS DateOpen, NULL::varchar(30) AS CodeValuta, NULL::integer AS RNValuta,
           NULL::varchar(50) AS Caption, NULL::integer AS RNGroupFormal
      FROM dbo.Tbl_Acc_DefineOther
    UNION ALL
    SELECT RecNo, Company, CodePersona, CodePersona,
           TRIM(COALESCE(NamePersona, '') || ' ' || COALESCE(FamilyPersona, ''))::varchar(200), LatinCaption, 2,
           Active, NULL, NULL, NULL, Caption, RNGroupFormal
      FROM dbo.Tbl_Acc_DefinePersona
    UNION ALL
    SELECT RecNo, Company, CodeCompany, CodeCompany, NameCompany, LatinNameCompany, 3,
           Active, NULL, NULL, NULL, Caption::varchar(50), RNGroupFormal
      FROM dbo.Tbl_Acc_DefineCompany
    UNION ALL
    SELECT RecNo, Company, CodeCostCenter, CodeCostCenter, NameCostCenter, NameCostCenterEN, 4,
           Active, NULL, NULL, NULL, NULL, RNGroupFormal
      FROM dbo.Tbl_Acc_DefineCostCenter
    UNION ALL
    SELECT RecNo, Company, CodeProject, CodeProject, NameProject, NameLatin, 5,
           Active, NULL, NULL, NULL, NULL, RNGroupFormal
      FROM dbo.Tbl_Acc_DefineProject
    UNION ALL
    SELECT RecNo, Company, CodeCredibility, CodeCredibility, NameCredibility, NameCredibilityEN, 6,
           Active, NULL, NULL, NULL, NULL, NULL
      FROM dbo.Tbl_Acc_DefineCredibility
    UNION ALL
    SELECT RecNo, Company, CodeAccount, CodeAccount, NumberAccount, NULL, 7,
           Active, DateOpen, CodeValuta, RNValuta, NULL, RNGroupFormal
      FROM dbo.Tbl_Acc_DefineAccountBank
    UNION ALL
    SELECT RecNo, Company, CodeFormal, CodeFormal, NameValuta, NameLatin, 8,
           Active, NULL, CodeFormal, RecNo, NULL, NULL
      FROM dbo.Tbl_Acc_DefineValuta
    UNION ALL
    -- A warehouse is known to the ledger by its detail code, as every other account by its own.
    SELECT RecNo, Company, COALESCE(CodeFormal, CodeCellar)::varchar(30), COALESCE(CodeFormal, CodeCellar),
           NameCellar, NULL, 9,
           Active, NULL, NULL, NULL, NULL, NULL
      FROM dbo.Tbl_Clr_DefineCellar
    UNION ALL
    SELECT RecNo, Company, CodeAsset, CodeAsset, NameAsset, NameAssetEN, 10,
           Active, NULL, NULL, NULL, NULL, NULL
      FROM dbo.Tbl_Acc_DefineAsset
    UNION ALL
    SELECT RecNo, Company, CodeCash, CodeCash, NameCash, NameCashEN, 11,
           Active, DateOpen, NULL, NULL, NULL, NULL
      FROM dbo.Tbl_Acc_DefineCash
    UNION ALL
    SELECT RecNo, Company, CodeFormal, CodeFormal, GroupName, NULL, 12,
           1::smallint, NULL, NULL, NULL, NULL, NULL
      FROM Sal.Tbl_GroupObject
    UNION ALL
    SELECT RecNo, Company, CodeFormal, CodeFormal, GroupName, NULL, 13,
           1::smallint, NULL, NULL, NULL, NULL, NULL
      FROM Sal.Tbl_GroupCustomer
  ) L;

GRANT SELECT ON dbo.View_Acc_ListFormal TO tarvanel_user;
