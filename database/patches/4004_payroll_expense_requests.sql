-- The amounts the payroll vouchers spread over time sheets, handed to dbo.Fun_Fee_ExpenseSpread all at once:
-- a request (Req) a person's amount of a month with its time sheet (Idx kind, Item), the decree's employment
-- type, insurance and cost centre with its kind, the item's link (Latin), the unabsorbed activity and, where
-- another link decides, the Moein.
CREATE TYPE dbo.Typ_Fee_ExpenseRequest AS (
    Req integer, Person varchar, Year integer, Month integer, Idx integer, Item integer, Amount numeric,
    Employee integer, Insurance integer, Latin varchar, CC integer, CCKind integer, Prj integer, Moein integer);
