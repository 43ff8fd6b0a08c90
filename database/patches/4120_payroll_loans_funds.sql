-- The payroll's loan requests with their instalments, complementary-insurance enrolments with their
-- premiums, the savings funds' ceilings, memberships and contribution rows, as their windows keep them.
-- Users read these tables and write none of them: every change goes through the server's save and delete
-- functions (dbo.SP_Fee_SaveRequestLoan and the others of payroll/loans), which check the right, the company,
-- the person and the schedule, and write a request with its whole schedule or nothing.

-- Requests 677-679, enrolments 686-688 and their workbook import 14121, the funds (new 745, edit 14120 as
-- 746 names the fiscal years, delete 747), the members and their contribution rows 749-751.
SELECT Main.SP_AddRights('[[677, 676, "ايجاد", 5], [678, 676, "ويرايش", 4], [679, 676, "حذف", 4],
                           [686, 685, "ايجاد", 5], [687, 685, "ويرايش", 4], [688, 685, "حذف", 4],
                           [14121, 685, "ورود از اکسل", 5],
                           [745, 744, "ايجاد", 5], [14120, 744, "ويرايش", 4], [747, 744, "حذف", 4],
                           [749, 748, "ايجاد", 5], [750, 748, "ويرايش", 4], [751, 748, "حذف", 4]]'::jsonb);

-- A request is numbered per person (the person's first is 1), its instalments one a month.
ALTER TABLE Tbl_Fee_Debit DROP CONSTRAINT IF EXISTS tbl_fee_debit_pkey;
ALTER TABLE Tbl_Fee_RequestLoan DROP CONSTRAINT IF EXISTS tbl_fee_requestloan_pkey;
ALTER TABLE Tbl_Fee_RequestLoan
    ADD PRIMARY KEY (Company, PersonelCode, RequestNO),
    ADD COLUMN IF NOT EXISTS RequestDate varchar(10) NOT NULL DEFAULT '' CHECK (RequestDate = '' OR RequestDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'),
    ADD COLUMN IF NOT EXISTS RequestPrice numeric(19,4) NOT NULL DEFAULT 0 CHECK (RequestPrice >= 0),
    ADD COLUMN IF NOT EXISTS ISLot smallint NOT NULL DEFAULT 0 CHECK (ISLot IN (0, 1)),
    -- A rate in percent, decimals kept ("4.5" is four and a half percent).
    ADD COLUMN IF NOT EXISTS LotRate numeric(7,4) CHECK (LotRate >= 0 AND LotRate <= 100),
    ADD COLUMN IF NOT EXISTS PayPrice numeric(19,4) NOT NULL DEFAULT 0 CHECK (PayPrice >= 0),
    ADD COLUMN IF NOT EXISTS MonthNumber smallint NOT NULL DEFAULT 1 CHECK (MonthNumber BETWEEN 1 AND 255),
    ADD COLUMN IF NOT EXISTS FirstMonth smallint NOT NULL DEFAULT 0 CHECK (FirstMonth BETWEEN 0 AND 11),
    ADD COLUMN IF NOT EXISTS FirstYear smallint NOT NULL DEFAULT 0,
    ADD COLUMN IF NOT EXISTS GuarantyIndex smallint NOT NULL DEFAULT 0 CHECK (GuarantyIndex IN (0, 1, 2)),
    ADD COLUMN IF NOT EXISTS CodeSponsor varchar(20),
    ADD COLUMN IF NOT EXISTS NameBank varchar(20),
    ADD COLUMN IF NOT EXISTS NameArm varchar(40),
    ADD COLUMN IF NOT EXISTS Serial varchar(30),
    ADD COLUMN IF NOT EXISTS Des varchar(500),
    ADD COLUMN IF NOT EXISTS RefDepository integer NOT NULL DEFAULT 0 CHECK (RefDepository >= 0),
    ADD CHECK ((ISLot = 1) = (LotRate IS NOT NULL));
ALTER TABLE Tbl_Fee_Debit
    ADD PRIMARY KEY (Company, PersonelCode, RequestNO, DebitYear, DebitMonth),
    ADD FOREIGN KEY (Company, PersonelCode, RequestNO) REFERENCES Tbl_Fee_RequestLoan (Company, PersonelCode, RequestNO),
    ADD CHECK (DebitPrice >= 0);

-- An enrolment in a complementary insurance for a period, its premium split into monthly rows.
ALTER TABLE Tbl_Fee_PaymentComIns DROP CONSTRAINT IF EXISTS tbl_fee_paymentcomins_pkey;
ALTER TABLE Tbl_Fee_RequestComIns DROP CONSTRAINT IF EXISTS tbl_fee_requestcomins_pkey;
ALTER TABLE Tbl_Fee_RequestComIns
    ADD PRIMARY KEY (Company, PersonelCode, RequestNO),
    ADD COLUMN IF NOT EXISTS StartDate varchar(10) NOT NULL DEFAULT '' CHECK (StartDate = '' OR StartDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'),
    ADD COLUMN IF NOT EXISTS EndDate varchar(10) NOT NULL DEFAULT '' CHECK (EndDate = '' OR EndDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'),
    ADD COLUMN IF NOT EXISTS EmployeePrice numeric(19,4) NOT NULL DEFAULT 0 CHECK (EmployeePrice >= 0),
    ADD COLUMN IF NOT EXISTS MasterPrice numeric(19,4) NOT NULL DEFAULT 0 CHECK (MasterPrice >= 0);
ALTER TABLE Tbl_Fee_PaymentComIns
    ADD PRIMARY KEY (Company, PersonelCode, RequestNO, Year, Month),
    ADD FOREIGN KEY (Company, PersonelCode, RequestNO) REFERENCES Tbl_Fee_RequestComIns (Company, PersonelCode, RequestNO),
    ADD CHECK (EmployeePrice >= 0 AND MasterPrice >= 0);

-- A fund's ceiling of a loan it pays; a membership's fixed amounts, opening balance and settlement; a
-- contribution row's count and whether the program wrote it (the payslip's own rows may have made them
-- already). The opening row is month 0 of year 0.
ALTER TABLE Tbl_Fee_DefineDepository
    ADD COLUMN IF NOT EXISTS Pay numeric(19,4) NOT NULL DEFAULT 0 CHECK (Pay >= 0);
ALTER TABLE Tbl_Fee_EnrolDepository
    ADD COLUMN IF NOT EXISTS AmountEmployee numeric(19,4) NOT NULL DEFAULT 0 CHECK (AmountEmployee >= 0),
    ADD COLUMN IF NOT EXISTS AmountMaster numeric(19,4) NOT NULL DEFAULT 0 CHECK (AmountMaster >= 0),
    ADD COLUMN IF NOT EXISTS AmountStart numeric(19,4) NOT NULL DEFAULT 0 CHECK (AmountStart >= 0),
    ADD COLUMN IF NOT EXISTS CountStart smallint NOT NULL DEFAULT 0 CHECK (CountStart >= 0),
    ADD COLUMN IF NOT EXISTS Defray smallint NOT NULL DEFAULT 0 CHECK (Defray IN (0, 1));
ALTER TABLE Tbl_Fee_PaymentDepository DROP CONSTRAINT IF EXISTS tbl_fee_paymentdepository_month_check;
ALTER TABLE Tbl_Fee_PaymentDepository
    ADD COLUMN IF NOT EXISTS Count smallint NOT NULL DEFAULT 1 CHECK (Count >= 0),
    ADD COLUMN IF NOT EXISTS System smallint NOT NULL DEFAULT 1 CHECK (System IN (0, 1)),
    ADD CHECK (Month BETWEEN 0 AND 12 AND (Month = 0) = (Year = 0)),
    ADD UNIQUE (Company, RefEnrol, Year, Month);

COMMENT ON TABLE Tbl_Fee_RequestLoan IS
    'Loan requests of the payroll, numbered per person. Written by dbo.SP_Fee_SaveRequestLoan with the whole schedule.';
COMMENT ON TABLE Tbl_Fee_Debit IS
    'Monthly instalments of a loan request (Status 0 due, 1 taken by the work record, 2 settled by hand).';
COMMENT ON TABLE Tbl_Fee_RequestComIns IS
    'Complementary-insurance enrolments. Written by dbo.SP_Fee_SaveRequestComIns with the whole schedule.';
