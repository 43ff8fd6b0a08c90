-- Whether a live session other than this one is building the payroll voucher of a document (its hold in
-- Tbl_Fee_TempAccountingSimultaneous, dbo.SP_Fee_BuildPosting): kind as dbo.Fun_Fee_PayrollRows numbers
-- them, the payroll year and month, and for a payment outside the work record its pay date and item (null:
-- any). A writer of the document's rows calls it inside its transaction and holds the posting's lock of the
-- company shared until it commits, so a voucher built meanwhile waits for the write and reads it, and a
-- write after the hold sees the hold.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PostingHeld(p_company integer, p_kinds integer[], p_year integer,
                                                   p_month integer, p_paydate varchar, p_behoof integer)
RETURNS boolean LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_session varchar := Main.Fun_SessionKey();
BEGIN
    PERFORM pg_advisory_xact_lock_shared(hashtext('Tbl_Fee_TempAccountingSimultaneous'), p_company);
    RETURN EXISTS (SELECT 1 FROM Tbl_Fee_TempAccountingSimultaneous h
                    WHERE h.Company = p_company AND h.DocumentType = ANY (p_kinds) AND h.Year = p_year
                      AND h.Month = p_month AND (p_paydate IS NULL OR h.PayDate = p_paydate)
                      AND (p_behoof IS NULL OR h.BehoofCode = p_behoof) AND h.SessionKey <> v_session
                      AND Main.Fun_SessionIsLive(h.SessionKey));
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PostingHeld(integer, integer[], integer, integer, varchar, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PostingHeld(integer, integer[], integer, integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PostingHeld IS
    'Whether another live session builds the payroll voucher of a document. For the reserves'' and the payments'' writers.';
