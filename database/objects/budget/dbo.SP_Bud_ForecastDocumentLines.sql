-- The lines of the budget voucher the forecast days p_days of one selection would be issued as
-- (dbo.Fun_Bud_ForecastRawLines), grouped: one line per account, side, detail account and centre (only
-- where the Moein asks for them) and description; per item too when p_byitem, and an increasing
-- (decreasing) factor per item when p_aggincrease (p_aggdecrease) is false. A line the voucher save would
-- refuse is marked '*' with the reason: no account in the posting accounts or forecast, an inactive
-- account, a detail account the Moein asks for and the forecast row lacks, an activity the Moein asks for.
CREATE OR REPLACE FUNCTION dbo.SP_Bud_ForecastDocumentLines(p_company integer, p_period integer, p_centre integer,
                                                            p_kind integer, p_budgetkind integer, p_arm integer,
                                                            p_days integer[], p_byitem boolean,
                                                            p_aggincrease boolean, p_aggdecrease boolean)
RETURNS TABLE (RowNo integer, RNMoein integer, CodeMoein varchar, NameMoein varchar, StateFormal smallint,
               RNFormal integer, CodeFormal varchar, NameFormal varchar, RNCostCenter integer,
               CodeCostCenter varchar, NameCostCenter varchar, Des varchar, Debtor numeric, Creditor numeric,
               Error varchar, DesError varchar)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
WITH r AS (
    SELECT r.*, m.RecNo AS MoeinKey, m.CodeMoein, m.NameMoein, m.Active, m.Formal,
           regexp_replace(coalesce(m.Formal, ''), '\{[458]\}', '', 'g') <> '' AS AsksFormal,
           position('{4}' IN coalesce(m.Formal, '')) > 0 AS AsksCentre,
           position('{5}' IN coalesce(m.Formal, '')) > 0 AS AsksProject,
           CASE WHEN regexp_replace(coalesce(m.Formal, ''), '\{[458]\}', '', 'g') <> '' THEN r.RNFormal END
               AS FormalKey,
           CASE WHEN regexp_replace(coalesce(m.Formal, ''), '\{[458]\}', '', 'g') <> '' THEN r.StateFormal END
               AS FormalKind,
           p_byitem OR r.Factor = 1 AND NOT p_aggincrease OR r.Factor = 2 AND NOT p_aggdecrease AS PerItem
      FROM dbo.Fun_Bud_ForecastRawLines(p_company, p_period, p_centre, p_kind, p_budgetkind, p_arm, p_days) r
      LEFT JOIN Tbl_Bud_DefineMoein m ON m.Company = p_company AND m.RecNo = r.RNMoein),
g AS (
    SELECT r.RNMoein, r.Caption, r.Debtor > 0 AS Debit,
           r.FormalKind AS StateFormal, r.FormalKey AS RNFormal,
           CASE WHEN r.AsksCentre THEN p_centre END AS RNCostCenter,
           CASE WHEN r.PerItem THEN r.RNObject END AS RNObject,
           max(CASE WHEN r.PerItem THEN r.NameObject END) AS NameObject,
           max(r.CodeMoein) AS CodeMoein, max(r.NameMoein) AS NameMoein,
           sum(r.Debtor) AS Debtor, sum(r.Creditor) AS Creditor,
           CASE WHEN r.MoeinKey IS NULL
                    THEN 'معین «' || r.Caption || '» ' || coalesce('کالای «' || max(r.NameObject) || '» ', '')
                         || 'در معین گذاری یا پیش بینی تعیین نشده است'
                WHEN bool_or(r.Active <> 1) THEN 'معین ' || max(r.CodeMoein) || ' غیر فعال است'
                WHEN r.AsksFormal AND (r.FormalKey IS NULL
                                       OR position('{' || r.FormalKind || '}' IN max(r.Formal)) = 0)
                    THEN 'تفصیلی معین ' || max(r.CodeMoein) || ' در پیش بینی تعیین نشده است'
                WHEN bool_or(r.AsksProject) THEN 'معین ' || max(r.CodeMoein) || ' فعالیت می خواهد'
           END AS DesError
      FROM r
     GROUP BY r.RNMoein, r.MoeinKey, r.Caption, r.Debtor > 0, r.AsksFormal, r.AsksCentre, r.FormalKind,
              r.FormalKey, CASE WHEN r.PerItem THEN r.RNObject END)
SELECT (row_number() OVER (ORDER BY NOT g.Debit, g.CodeMoein, g.NameObject, g.RNFormal, g.Caption))::integer,
       g.RNMoein, g.CodeMoein::varchar, g.NameMoein::varchar, g.StateFormal::smallint, g.RNFormal,
       f.CodeFormal::varchar, f.NameFormal::varchar, g.RNCostCenter, c.CodeCostCenter::varchar,
       c.NameCostCenter::varchar, left(g.Caption || coalesce(' - ' || g.NameObject, ''), 1000)::varchar,
       g.Debtor, g.Creditor, CASE WHEN g.DesError IS NOT NULL THEN '*' END::varchar, g.DesError::varchar
  FROM g
  LEFT JOIN View_Bud_ListFormal f ON f.Company = p_company AND f.RecNo = g.RNFormal AND f.StateFormal = g.StateFormal
  LEFT JOIN Tbl_Bud_DefineCostCenter c ON c.Company = p_company AND c.RecNo = g.RNCostCenter
 ORDER BY 1;
END $$;
GRANT EXECUTE ON FUNCTION dbo.SP_Bud_ForecastDocumentLines(integer, integer, integer, integer, integer, integer,
                                                           integer[], boolean, boolean, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Bud_ForecastDocumentLines IS
    'The grouped lines, with their faults, of the budget voucher chosen forecast days would be issued as. Called by the forecast voucher issue window and dbo.SP_Bud_IssueForecastDocument.';
