-- Why a purchase invoice row's serials do not fit its quantity (null when they do, or the row is no invoice
-- row): the one row's fault by dbo.Fun_Buy_InvoiceSerialFaults.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_InvoiceRowSerialFault(p_company integer, p_drecno integer)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN (SELECT f.Fault FROM dbo.Fun_Buy_InvoiceSerialFaults(p_company, ARRAY[p_drecno]) f);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_InvoiceRowSerialFault(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_InvoiceRowSerialFault IS
    'Why a purchase invoice row''s serials or barcodes do not match its quantity; the contract is in the file''s head. Called by dbo.Trg_Buy_InvoiceSerialCount.';
