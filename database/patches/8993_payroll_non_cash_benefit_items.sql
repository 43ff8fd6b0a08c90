-- The income tax reads the non-cash and non-continuous benefits of the month and of the year so far, and
-- the tax on the year-end bonus, by their codes 30 to 38: they are system items as the others are. A
-- company given one here takes the settings of the taxable continuous cash pay (141; the bonus tax those
-- of the tax, 119) for every employment type and insurance, without their formulas.
ALTER TABLE Tbl_Fee_SystemBehoof
    DROP CONSTRAINT tbl_fee_systembehoof_behoofcode_check,
    ADD CONSTRAINT tbl_fee_systembehoof_behoofcode_check CHECK (BehoofCode BETWEEN 1 AND 255);

CREATE TEMP TABLE Tmp_NewSystemItems (BehoofCode integer PRIMARY KEY, FarsiBehoof varchar(100), Source integer)
    ON COMMIT DROP;
INSERT INTO Tmp_NewSystemItems VALUES
    (30, 'مزایای مستمر غیر نقدی ماه', 141),
    (31, 'مزایای مستمر غیر نقدی تا به حال', 141),
    (32, 'مزایای غیر مستمر غیر نقدی ماه', 141),
    (35, 'مزایای غیر مستمر غیر نقدی تابه حال', 141),
    (36, 'مزایای غیر مستمر نقدی ماه', 141),
    (37, 'مزایای غیر مستمر نقدی تا به حال', 141),
    (38, 'مالیات عیدی', 119);
INSERT INTO Tbl_Fee_SystemBehoof (BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex, INTypeIndex)
SELECT n.BehoofCode, n.FarsiBehoof, s.AgentTypeIndex, s.BehoofTypeIndex, s.INTypeIndex
  FROM Tmp_NewSystemItems n JOIN Tbl_Fee_SystemBehoof s ON s.BehoofCode = n.Source
ON CONFLICT (BehoofCode) DO NOTHING;

-- The companies there are now get what they lack: a code or a Persian title the company already uses is
-- left as it is, with its settings.
CREATE TEMP TABLE Tmp_GivenItems ON COMMIT DROP AS
SELECT c.CompanyID AS Company, n.BehoofCode, n.Source
  FROM Tbl_Main_DefineCompany c CROSS JOIN Tmp_NewSystemItems n
 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_BehoofMaster m
                    WHERE m.Company = c.CompanyID
                      AND (m.BehoofCode = n.BehoofCode OR btrim(m.FarsiBehoof) = n.FarsiBehoof));
INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex, INTypeIndex,
                                  EnglishBehoof, ListType, LinkedCodingTable)
SELECT g.Company, g.BehoofCode, n.FarsiBehoof, coalesce(m.AgentTypeIndex, s.AgentTypeIndex),
       coalesce(m.BehoofTypeIndex, s.BehoofTypeIndex), coalesce(m.INTypeIndex, s.INTypeIndex), NULL,
       coalesce(m.ListType, 0), m.LinkedCodingTable
  FROM Tmp_GivenItems g
  JOIN Tmp_NewSystemItems n ON n.BehoofCode = g.BehoofCode
  JOIN Tbl_Fee_SystemBehoof s ON s.BehoofCode = g.BehoofCode
  LEFT JOIN Tbl_Fee_BehoofMaster m ON m.Company = g.Company AND m.BehoofCode = g.Source
 ORDER BY g.Company, g.BehoofCode;
INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, FormViewNO,
                                  CalculateNO, FishViewNO, ON_OFF, FishView, DayCounter, Insurancable, Taxable,
                                  Sumable, Subable, Aggregation, FormulCeil, FormulCeilDes, FormulCeilMerge,
                                  FiatView, FiatPrintView, HasCoef, AggregationScore, FixCostProject, IncomeNo,
                                  Timeshit, SelectAccount, NotCash, Depository, SumFishNoView, YearsBase, Marriage)
SELECT g.Company, g.BehoofCode, d.EmployeeCode, d.CodeInsurance, d.FromDate, d.FormViewNO, d.CalculateNO,
       d.FishViewNO, d.ON_OFF, d.FishView, d.DayCounter, d.Insurancable, d.Taxable, d.Sumable, d.Subable,
       d.Aggregation, d.FormulCeil, d.FormulCeilDes, d.FormulCeilMerge, d.FiatView, d.FiatPrintView, d.HasCoef,
       d.AggregationScore, d.FixCostProject, d.IncomeNo, d.Timeshit, d.SelectAccount, d.NotCash, d.Depository,
       d.SumFishNoView, d.YearsBase, d.Marriage
  FROM Tmp_GivenItems g
  JOIN Tbl_Fee_BehoofDetail d ON d.Company = g.Company AND d.BehoofCode = g.Source
 ORDER BY g.Company, g.BehoofCode, d.EmployeeCode, d.CodeInsurance, d.FromDate;
