-- The payroll's work calendar: days of each month per company, employment type and solar year. The shared
-- date routines read it before the payroll exists; the payroll adds its other columns.
CREATE TABLE dbo.Tbl_Fee_DefineWorkCalendar (
    Company integer,
    EmployeeCode integer,
    Year integer,
    Day1 integer, Day2 integer, Day3 integer, Day4 integer, Day5 integer, Day6 integer,
    Day7 integer, Day8 integer, Day9 integer, Day10 integer, Day11 integer, Day12 integer,
    PRIMARY KEY (Company, EmployeeCode, Year)
);

GRANT SELECT ON dbo.Tbl_Fee_DefineWorkCalendar TO tarvanel_user;
