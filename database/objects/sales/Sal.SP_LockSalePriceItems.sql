-- The one lock under which a company's price declarations are checked against each other: whoever adds,
-- changes or deletes a declaration row, dates a declaration or moves its status takes it before asking
-- Sal.Fun_SalePriceLaterUse, and holds it to the end of the transaction. Two sessions writing declarations
-- of one item at once therefore check one after the other, the second seeing what the first committed, so
-- a declaration is never saved or confirmed beside a later one that neither saw. The declaration functions
-- take it before they lock a declaration's row, so that two of them never wait for each other.
CREATE OR REPLACE FUNCTION Sal.SP_LockSalePriceItems(p_company integer)
RETURNS void LANGUAGE sql VOLATILE SET search_path = pg_catalog, pg_temp AS $$
    SELECT pg_advisory_xact_lock(p_company, hashtext('sal.tbl_detailsaleprice.items'));
$$;
REVOKE ALL ON FUNCTION Sal.SP_LockSalePriceItems(integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_LockSalePriceItems IS
    'Takes the company''s lock for the later-use checks of price declarations. Called by the declaration state triggers and the declaration functions (save, delete, status steps, bulk change).';
