-- The detailed payroll report: the items each employment type shows in its three groups (information 0,
-- deductions 1, benefits 2), a row an item in report order, shared by the company's users and written
-- under the report's right (641).
CREATE TABLE Tbl_Fee_PriorityReportFee (
    Company integer NOT NULL,
    EmployeeCode integer NOT NULL,
    ListKind smallint NOT NULL CHECK (ListKind IN (0, 1, 2)),
    Sort integer NOT NULL CHECK (Sort BETWEEN 1 AND 99),
    ItemName varchar(12) NOT NULL CHECK (ItemName ~ '^(P|V|L|C|D|DE|DM)[0-9]+$'),
    PRIMARY KEY (Company, EmployeeCode, ListKind, Sort),
    -- An item stands in one group only.
    UNIQUE (Company, EmployeeCode, ItemName)
);
GRANT SELECT, INSERT, UPDATE, DELETE ON Tbl_Fee_PriorityReportFee TO tarvanel_user;
REVOKE TRUNCATE ON Tbl_Fee_PriorityReportFee FROM tarvanel_user, PUBLIC;
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Fee_PriorityReportFee', 641, 641, 641, 'Company');
