-- Which rows of a daily report a warehouse kind takes as its base: the product rows to a receipt of products
-- (1004, 1005, 1006, 1010) or an inspection (1162), the consumption rows to any other kind. The two are
-- keyed apart, so what was taken of a row is counted only among documents of its side.
CREATE OR REPLACE FUNCTION Clr.Fun_BaseReportProducts(p_kind integer)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(p_kind IN (1004, 1005, 1006, 1010, 1162), false)
$$;
COMMENT ON FUNCTION Clr.Fun_BaseReportProducts IS
    'Whether a warehouse kind takes a daily report''s product rows (else its consumption rows). Called by Clr.Fun_BaseTakes and dbo.Fun_Por_ReportBaseRows.';
