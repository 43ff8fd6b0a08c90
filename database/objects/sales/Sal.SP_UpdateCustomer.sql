-- Writes a stored customer as the customer window holds it, in the caller's transaction: p_version is the
-- record version of 'sal.customer' the window read (Main.Fun_RecordVersion), refused when the customer
-- changed since. Runs as the caller, so that the table's rights (3012) and rules hold as for any writer.
CREATE OR REPLACE FUNCTION Sal.SP_UpdateCustomer(p_company integer, p_recno integer, p_lock_national integer,
                                                 p_lock_economic integer, p_ref_formal integer, p_code text,
                                                 p_national text, p_economic text, p_credit integer,
                                                 p_owner integer, p_kind integer, p_class integer,
                                                 p_state integer, p_active integer, p_version bigint)
RETURNS void LANGUAGE plpgsql SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.SP_CheckRecordVersion('sal.customer', p_company, ARRAY[p_recno::text], p_version);
    UPDATE Sal.Tbl_DefineCustomer
       SET LockNational = p_lock_national, LockEconomic = p_lock_economic, RefFormal = p_ref_formal,
           CustomerCode = p_code, NationalCode = p_national, EconomicCode = p_economic, IndexCredit = p_credit,
           IndexOwner = p_owner, IndexKind = p_kind, IndexClass = p_class, IndexState = p_state,
           IsActive = p_active
     WHERE Company = p_company AND RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_UpdateCustomer(integer, integer, integer, integer, integer, text, text, text, integer,
                                             integer, integer, integer, integer, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_UpdateCustomer(integer, integer, integer, integer, integer, text, text, text,
                                                integer, integer, integer, integer, integer, integer, bigint)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_UpdateCustomer IS
    'Writes a stored customer as its window read and changed it, refused when it changed since. Called by the customer window.';
