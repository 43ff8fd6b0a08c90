-- The dates within the fiscal year p_start to p_end that a payroll document's rows lie within, as
-- dbo.Fun_Fee_PayrollRows holds them to a range: a payment outside the work record (kind 2) its pay date,
-- every other kind its payroll month (day 00 to 99, so that the month's pay dates lie within too); both null
-- without a fiscal year, as the year's range then holds no row. The build, the send and the take-back read
-- the rows of their documents' span only, not of the whole fiscal year (twelve months of 5,000 payslips read 60,000 rows
-- to post one).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_DocumentDates(p_start varchar, p_end varchar, p_kind integer,
                                                     p_year integer, p_month integer, p_paydate varchar,
                                                     OUT FirstDate varchar, OUT LastDate varchar)
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_end IS NOT NULL THEN greatest(p_start, d.FirstDate) END,
           CASE WHEN p_start IS NOT NULL THEN least(p_end, d.LastDate) END
      FROM (SELECT CASE WHEN p_kind = 2 THEN p_paydate ELSE p_year || '/' || lpad(p_month::text, 2, '0') || '/00' END
                       AS FirstDate,
                   CASE WHEN p_kind = 2 THEN p_paydate ELSE p_year || '/' || lpad(p_month::text, 2, '0') || '/99' END
                       AS LastDate) d
$$;

COMMENT ON FUNCTION dbo.Fun_Fee_DocumentDates IS
    'The dates within a fiscal year a payroll document''s rows lie within. For the payroll build and send, to read their documents'' rows only.';
