-- Savings funds as the payslip reads them: the funds, their share formulas by employment type and side,
-- the members' enrolments and their contributions. Users read them; the funds' own windows, which come
-- later, write them under the fund rights (744 the funds and their formulas, 748 the members).
CREATE TABLE IF NOT EXISTS Tbl_Fee_DefineDepository (
    Company integer NOT NULL,
    RecNo integer NOT NULL CHECK (RecNo > 0),
    NameDepository varchar(100) NOT NULL CHECK (btrim(NameDepository) <> ''),
    Active smallint NOT NULL DEFAULT 1 CHECK (Active IN (0, 1)),
    PRIMARY KEY (Company, RecNo)
);
-- A share's formula, one token a line as the item formulas keep theirs: IndexStatus 1 the employee's
-- (DE<n>), 2 the employer's (D<n>, DM<n>); the latest FromDate on or before the pay date holds.
CREATE TABLE IF NOT EXISTS Tbl_Fee_DetailDepository (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefDepository integer NOT NULL,
    EmployeeCode integer NOT NULL,
    IndexStatus smallint NOT NULL CHECK (IndexStatus IN (1, 2)),
    FromDate varchar(10) NOT NULL DEFAULT '' CHECK (FromDate = '' OR FromDate ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$'),
    FormulList text,
    FormulDesList text,
    FormulMerge text,
    PRIMARY KEY (Company, RecNo),
    UNIQUE (Company, RefDepository, EmployeeCode, IndexStatus, FromDate),
    FOREIGN KEY (Company, RefDepository) REFERENCES Tbl_Fee_DefineDepository (Company, RecNo)
);
-- A member's enrolment from a month to the settlement month (none while a member).
CREATE TABLE IF NOT EXISTS Tbl_Fee_EnrolDepository (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefDepository integer NOT NULL,
    PersonelCode varchar(20) NOT NULL,
    StartYear integer NOT NULL,
    StartMonth smallint NOT NULL CHECK (StartMonth BETWEEN 1 AND 12),
    EndYear integer,
    EndMonth smallint CHECK (EndMonth BETWEEN 1 AND 12),
    PRIMARY KEY (Company, RecNo),
    CHECK ((EndYear IS NULL) = (EndMonth IS NULL)),
    FOREIGN KEY (Company, RefDepository) REFERENCES Tbl_Fee_DefineDepository (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Fee_EnrolDepository_Person ON Tbl_Fee_EnrolDepository (Company, PersonelCode);
-- A month's contribution of an enrolment; IsPrice 0 rows are notes that hold no money.
CREATE TABLE IF NOT EXISTS Tbl_Fee_PaymentDepository (
    Company integer NOT NULL,
    RecNo integer NOT NULL,
    RefEnrol integer NOT NULL,
    Year integer NOT NULL,
    Month smallint NOT NULL CHECK (Month BETWEEN 1 AND 12),
    AmountEmployee numeric(19,4) NOT NULL DEFAULT 0,
    AmountMaster numeric(19,4) NOT NULL DEFAULT 0,
    IsPrice smallint NOT NULL DEFAULT 1 CHECK (IsPrice IN (0, 1)),
    PRIMARY KEY (Company, RecNo),
    FOREIGN KEY (Company, RefEnrol) REFERENCES Tbl_Fee_EnrolDepository (Company, RecNo)
);
CREATE INDEX IF NOT EXISTS Tbl_Fee_PaymentDepository_Enrol ON Tbl_Fee_PaymentDepository (Company, RefEnrol);

GRANT SELECT ON Tbl_Fee_DefineDepository, Tbl_Fee_DetailDepository, Tbl_Fee_EnrolDepository,
    Tbl_Fee_PaymentDepository TO tarvanel_user;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON Tbl_Fee_DefineDepository, Tbl_Fee_DetailDepository,
    Tbl_Fee_EnrolDepository, Tbl_Fee_PaymentDepository FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', t, 744, 744, 744, 'Company')
  FROM unnest(ARRAY['Tbl_Fee_DefineDepository', 'Tbl_Fee_DetailDepository']) AS t;
SELECT Main.SP_ProtectTable('dbo', t, 748, 748, 748, 'Company')
  FROM unnest(ARRAY['Tbl_Fee_EnrolDepository', 'Tbl_Fee_PaymentDepository']) AS t;

COMMENT ON TABLE Tbl_Fee_DefineDepository IS 'Savings funds. Read by the payslip calculation; users read them.';
COMMENT ON TABLE Tbl_Fee_DetailDepository IS
    'Share formulas of a savings fund per employment type and side. Read by the payslip calculation.';
COMMENT ON TABLE Tbl_Fee_EnrolDepository IS 'Enrolments of members in savings funds. Read by the payslip calculation.';
COMMENT ON TABLE Tbl_Fee_PaymentDepository IS
    'Monthly contributions of fund enrolments; the balance DD<n> of a payslip sums the IsPrice 1 rows.';
