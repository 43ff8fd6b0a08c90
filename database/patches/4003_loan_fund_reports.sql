-- The loan fund's detailed report of payroll loans and insurance: each company's saved lists of kinds
-- (loans 1, complementary insurance 2), each in the order the report shows them, saved under its own right.

SELECT Main.SP_AddRights('[[14080, 1394, "ذخيره اولويت نمايش", 4]]'::jsonb);

CREATE TABLE Tbl_Loan_ReportLoanList (
    Company integer NOT NULL,
    Type smallint NOT NULL CHECK (Type IN (1, 2)),
    Ranking integer NOT NULL CHECK (Ranking > 0),
    Code integer NOT NULL,
    Name varchar(100) NOT NULL,
    PRIMARY KEY (Company, Type, Code),
    UNIQUE (Company, Type, Ranking)
);
COMMENT ON TABLE Tbl_Loan_ReportLoanList IS
    'The detailed report''s saved kinds of a company and type, shown in Ranking order. Written by its window under 14080.';

GRANT SELECT, INSERT, DELETE ON Tbl_Loan_ReportLoanList TO tarvanel_user;
REVOKE UPDATE, TRUNCATE ON Tbl_Loan_ReportLoanList FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Loan_ReportLoanList', 14080, 14080, 14080);
