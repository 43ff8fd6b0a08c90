-- Whether the session's user may see the amounts of sale documents (right 3341 of the shop's sale forms, or
-- its twin 3342 of the sales processes): without it the lists, exports and prints carry no price, total or
-- advance payment, and no filter on them. The installation's role sees them.
CREATE OR REPLACE FUNCTION Sal.Fun_ShowsSaleAmounts()
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN Main.Fun_IsInstallationRole() OR Sal.Fun_HasSaleRight(3341);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ShowsSaleAmounts() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ShowsSaleAmounts() TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ShowsSaleAmounts IS
    'Whether the session user may see sale document amounts (right 3341 or 3342). Called by Sal.SP_ListDocuments, Sal.SP_PrintDocuments and the sale document window.';
