-- The agents with their names: a person's name, or a company's name followed by its caption in parentheses.
-- The person or company is found by key among the detail accounts (one key series for every kind), so a
-- seller the persons window made from a company is named too.
CREATE OR REPLACE VIEW Sal.View_DefineSeller WITH (security_invoker = true) AS
SELECT s.RecNo, s.Company, s.SellerCode, s.RNPersona, s.RNCompany, s.NationalCode, s.EconomicCode,
       s.LockNational, s.LockEconomic, s.IndexKind, s.IsActive,
       (CASE WHEN f.StateFormal = 3 AND btrim(coalesce(f.Caption, '')) <> ''
             THEN f.NameFormal || ' (' || btrim(f.Caption) || ')' ELSE f.NameFormal END)::varchar(260) AS SellerName,
       f.NameFormalEN AS SellerNameEN, f.StateFormal,
       (CASE WHEN s.IndexKind = 1 THEN 'عادي' ELSE 'متفرقه' END)::varchar(10) AS Kind
  FROM Sal.Tbl_DefineSeller s
  LEFT JOIN dbo.View_Acc_ListFormal f
    ON f.Company = s.Company AND f.RecNo = coalesce(s.RNPersona, s.RNCompany) AND f.StateFormal IN (2, 3);
GRANT SELECT ON Sal.View_DefineSeller TO tarvanel_user;
COMMENT ON VIEW Sal.View_DefineSeller IS 'Sale agents with their names, kind of person (2) or company (3) and kind of activity.';
