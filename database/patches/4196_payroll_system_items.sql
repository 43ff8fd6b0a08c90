-- The system salary items a company starts with: the ones the payslip's calculation, the insurance list and
-- the tax files read by their codes (days, the insured wage and shares, the taxable pay and the tax), so that
-- a new company can pay a month without first guessing their codes. A company's items stay its own: it
-- renames them, gives them their formulas per employment type and insurance, or deletes one it does not use.
CREATE TABLE Tbl_Fee_SystemBehoof (
    BehoofCode integer PRIMARY KEY CHECK (BehoofCode BETWEEN 100 AND 255),
    FarsiBehoof varchar(100) NOT NULL,
    AgentTypeIndex integer NOT NULL CHECK (AgentTypeIndex BETWEEN 0 AND 2),
    BehoofTypeIndex integer NOT NULL CHECK (BehoofTypeIndex BETWEEN 0 AND 3),
    INTypeIndex integer NOT NULL CHECK (INTypeIndex BETWEEN 0 AND 13)
);
COMMENT ON TABLE Tbl_Fee_SystemBehoof IS
    'The system salary items every company is given (dbo.SP_Fee_SeedSystemItems); shared by all companies.';
INSERT INTO Tbl_Fee_SystemBehoof (BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex, INTypeIndex) VALUES
    -- Days of the monthly work record: information items, counts.
    (100, 'روزهای کارکرد', 2, 2, 2),
    (104, 'روزهای ماموریت', 2, 2, 2),
    (121, 'روزهای کسر کارکرد', 2, 2, 2),
    -- Computed by the payslip; the insurance list reads them.
    (103, 'دستمزد روزانه بیمه', 2, 1, 6),
    (101, 'دستمزد ماهانه بیمه', 2, 1, 6),
    (118, 'حقوق و مزایای مشمول بیمه', 2, 1, 6),
    (114, 'حق بیمه سهم کارفرما', 2, 1, 6),
    (113, 'حق بیمه بیکاری', 2, 1, 6),
    (116, 'حق بیمه سهم کارمند', 1, 1, 6),
    -- Computed by the payslip; the tax files read them.
    (141, 'مشمول مالیات مستمر نقدی', 2, 1, 6),
    (120, 'درآمد مشمول مالیات', 2, 1, 6),
    (139, 'مشمول مالیات تا ماه قبل', 2, 1, 6),
    (140, 'مالیات تا ماه قبل', 2, 1, 6),
    (119, 'مالیات حقوق', 1, 1, 6);
GRANT SELECT ON Tbl_Fee_SystemBehoof TO tarvanel_user;

-- The companies there are now get what they lack: a code or a Persian title the company already uses is
-- left as it is.
INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex, INTypeIndex)
SELECT c.CompanyID, s.BehoofCode, s.FarsiBehoof, s.AgentTypeIndex, s.BehoofTypeIndex, s.INTypeIndex
  FROM Tbl_Main_DefineCompany c CROSS JOIN Tbl_Fee_SystemBehoof s
 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_BehoofMaster m
                    WHERE m.Company = c.CompanyID
                      AND (m.BehoofCode = s.BehoofCode OR btrim(m.FarsiBehoof) = s.FarsiBehoof))
 ORDER BY c.CompanyID, s.BehoofCode;
