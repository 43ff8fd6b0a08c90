-- Every salary item with its settings rows (one row per employment type, insurance and date; one with
-- empty settings when it has none) and the captions of its group, kind and input type. Read with the
-- caller's rights, so each company sees its own.
DROP VIEW IF EXISTS dbo.View_Fee_ListBehoof;
CREATE VIEW dbo.View_Fee_ListBehoof WITH (security_invoker = true) AS
SELECT m.BehoofCode, m.Company, m.AgentTypeIndex, m.BehoofTypeIndex, m.INTypeIndex, m.FarsiBehoof, m.LatinBehoof,
       m.Param, dbo.Fun_Fee_DeleteEnter(d.FormulDesList) AS EFormulDesList, d.ON_OFF, d.DayCounter, d.FishView,
       d.Insurancable, d.Taxable, d.Sumable, d.Subable,
       CASE m.AgentTypeIndex WHEN 0 THEN 'مزايا' WHEN 1 THEN 'كسورات' WHEN 2 THEN 'اطلاعاتي' END::varchar AS AgentType,
       CASE m.BehoofTypeIndex WHEN 0 THEN 'آيتم حكم' WHEN 1 THEN 'محاسباتي' WHEN 2 THEN 'آیتم ورودي ماهانه'
            WHEN 3 THEN 'آیتم پرونده' END::varchar AS BehoofType,
       dbo.Fun_Fee_InTypeCaption(m.INTypeIndex) AS INType,
       d.EmployeeCode, d.CalculateNO, d.FormViewNO, d.FishViewNO, d.FormulList, d.FormulMerge, d.FormulDesList,
       d.Aggregation, m.EnglishBehoof, d.CodeInsurance, d.FormulCeil, d.FiatView, d.FiatPrintView,
       m.LinkedCodingTable, d.HasCoef, d.AggregationScore, d.FormulCeilDes, d.FormulCeilMerge, d.NotCash,
       d.Depository, d.IncomeNo, d.FixCostProject, d.SelectAccount, d.Timeshit, d.SumFishNoView, d.YearsBase,
       d.Marriage, d.FromDate
  FROM Tbl_Fee_BehoofMaster m
  LEFT JOIN Tbl_Fee_BehoofDetail d ON d.Company = m.Company AND d.BehoofCode = m.BehoofCode;
GRANT SELECT ON dbo.View_Fee_ListBehoof TO tarvanel_user;

COMMENT ON VIEW dbo.View_Fee_ListBehoof IS
    'Salary items with their settings rows and captions. Read by the salary-item, settings and order windows.';
