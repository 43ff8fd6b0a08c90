-- The payroll's loan kinds and complementary insurance kinds, each a row of its company (the loan fund keeps
-- kinds of its own, Tbl_Loan_DefineLoan). A kind's amounts in work records and payslips are item rows named
-- by its LatinLoan (L and LD) or LatinComIns (C), so a new kind adds no column. Written under their rights
-- (loans 673-675, insurances 682-684), checked by the server for every writer.
SELECT Main.SP_AddRights('[[673, 672, "ايجاد", 5], [674, 672, "ويرايش", 4], [675, 672, "حذف", 4],
                           [682, 681, "ايجاد", 5], [683, 681, "ويرايش", 4], [684, 681, "حذف", 4]]'::jsonb);

CREATE TABLE Tbl_Fee_DefineLoan (
    Company integer NOT NULL,
    CodeLoan integer NOT NULL CHECK (CodeLoan > 0),
    FarsiLoan varchar(50) NOT NULL CHECK (btrim(FarsiLoan) <> '' AND FarsiLoan = btrim(FarsiLoan)),
    LatinLoan varchar(12) NOT NULL,
    CeilCredit numeric(19,4) NOT NULL DEFAULT 0 CHECK (CeilCredit >= 0),
    CeilPersonel numeric(19,4) NOT NULL DEFAULT 0 CHECK (CeilPersonel >= 0),
    ON_OFF smallint NOT NULL DEFAULT 1 CHECK (ON_OFF IN (0, 1)),
    ShowDebris smallint NOT NULL DEFAULT 1 CHECK (ShowDebris IN (0, 1)),
    PRIMARY KEY (Company, CodeLoan),
    UNIQUE (Company, FarsiLoan),
    CONSTRAINT Tbl_Fee_DefineLoan_Latin CHECK (LatinLoan = 'L' || CodeLoan),
    -- A credit ceiling of 0 is no ceiling, so any loan ceiling fits under it.
    CONSTRAINT Tbl_Fee_DefineLoan_Ceilings CHECK (CeilCredit = 0 OR CeilPersonel <= CeilCredit)
);

CREATE TABLE Tbl_Fee_DefineComIns (
    Company integer NOT NULL,
    CodeComIns integer NOT NULL CHECK (CodeComIns > 0),
    FarsiComIns varchar(50) NOT NULL CHECK (btrim(FarsiComIns) <> '' AND FarsiComIns = btrim(FarsiComIns)),
    LatinComIns varchar(12) NOT NULL,
    ON_OFF smallint NOT NULL DEFAULT 1 CHECK (ON_OFF IN (0, 1)),
    PRIMARY KEY (Company, CodeComIns),
    UNIQUE (Company, FarsiComIns),
    CONSTRAINT Tbl_Fee_DefineComIns_Latin CHECK (LatinComIns = 'C' || CodeComIns)
);

GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Fee_DefineLoan, Tbl_Fee_DefineComIns TO tarvanel_user;
REVOKE TRUNCATE ON Tbl_Fee_DefineLoan, Tbl_Fee_DefineComIns FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_DefineLoan', 673, 674, 675, 'Company');
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_DefineComIns', 682, 683, 684, 'Company');
