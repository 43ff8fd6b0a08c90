-- The stamp of a purchase invoice row's actual price row as it stands (null for none): what the pricing
-- window loads with the row, so that the save tells an edit someone made meanwhile from the price it showed.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_InvoicePriceStamp(p_company integer, p_drecno integer)
RETURNS text LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT md5(row_to_json(p)::text) FROM Tbl_Clr_DetailPrice p
     WHERE p.Company = p_company AND p.RefRecNo = p_drecno AND p.IndexKind = 2
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_InvoicePriceStamp(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_InvoicePriceStamp IS
    'The stamp of a purchase invoice row''s actual price row. Called by dbo.Fun_Buy_InvoicePriceLoad and dbo.Fun_Buy_LockPricedInvoiceRow.';
