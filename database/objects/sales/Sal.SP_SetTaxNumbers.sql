-- Copies the electronic-invoice tax numbers that the taxpayers' system wrote into dbo.Tbl_Tax_Invoice (a table
-- of that system's, which an installation may not have) into the session company's documents of a form and
-- process in a fiscal year that have none and are not void: an invoice of that system matches a document of
-- the same number (its InvoiceNum read as a number only when it is one, so that one odd row stops nothing)
-- and date (its indatim as a Gregorian date), and only an invoice the system accepted (Status ending in
-- SUCCESS). A number once written is never overwritten. A posted document is passed over: it keeps its
-- tax number as the rest of its header (Sal.Trg_HeadDocument_State) until its voucher is taken back. Needs the right to change documents of the form in
-- the process (Sal.Fun_ProcessRight 'edit').
-- Result: the number of documents given a tax number; null when the taxpayers' system's table is missing.
CREATE OR REPLACE FUNCTION Sal.SP_SetTaxNumbers(p_process integer, p_form integer, p_fiscal_year varchar,
                                                p_company integer DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_table regclass := to_regclass('dbo.tbl_tax_invoice');
    v_count integer;
BEGIN
    PERFORM Sal.SP_RequireProcessRight(p_process, p_form, 'edit');
    IF v_table IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE format(
        'UPDATE Sal.Tbl_HeadDocument h SET taxid = t.taxid'
        '  FROM (SELECT DISTINCT ON (x.Number, x.Date) x.taxid, x.Number, x.Date'
        '          FROM (SELECT i.taxid::text AS taxid,'
        '                       CASE WHEN btrim(i.InvoiceNum::text) ~ ''^[0-9]{1,9}$'' THEN btrim(i.InvoiceNum::text)::integer END AS Number,'
        '                       CASE WHEN i.indatim::text ~ ''^[0-9]{4}-[0-9]{2}-[0-9]{2}'''
        '                            THEN dbo.Fun_Main_MiladiToShamsi(left(i.indatim::text, 10)::date) END AS Date'
        '                  FROM %s i'
        '                 WHERE i.CompanyId::text = $1::text AND i.Status::text LIKE ''%%SUCCESS'''
        '                   AND coalesce(btrim(i.taxid::text), '''') <> '''') x'
        '         WHERE x.Number IS NOT NULL AND x.Date IS NOT NULL ORDER BY x.Number, x.Date, x.taxid) t'
        ' WHERE h.Company = $1 AND h.FiscalYear = $2 AND h.RefProcess = $3 AND h.RefForm = $4'
        '   AND coalesce(h.taxid, '''') = '''' AND coalesce(h.IndexStatus, 0) <> 3 AND coalesce(h.AdvertNo, 0) = 0'
        '   AND h.DocumentNo = t.Number AND h.DocumentDate = t.Date', v_table)
        USING v_actor.Company, p_fiscal_year, p_process, p_form;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SetTaxNumbers(integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SetTaxNumbers(integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SetTaxNumbers IS
    'Copies the taxpayers'' system''s tax numbers into sale documents that have none. Called by the sale document window''s "فراخوانی شماره مالیاتی" (TSal_SaleVoucherLinks::AclSetNoTaxExecute).';
