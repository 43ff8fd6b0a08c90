-- The company's ledger account of a treasury operation for a currency: for a counter account (500 and up)
-- its row of Tbl_Exr_OperationMoein, else the operation's default account kept for the currency's kind
-- (base or other), or the first such.
CREATE OR REPLACE FUNCTION Exr.Fun_OperationAccount(p_company integer, p_operation integer, p_valuta integer)
RETURNS integer LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN CASE WHEN p_operation >= 500
                THEN (SELECT o.RNMoein FROM Tbl_Exr_OperationMoein o
                       WHERE o.Company = p_company AND o.Id = p_operation)
                ELSE coalesce(dbo.Fun_Exr_GetOperationsMoein(p_company, p_operation, 1, 0, p_valuta),
                              dbo.Fun_Exr_GetOperationsMoein(p_company, p_operation, 1, 1, p_valuta)) END;
END $$;
REVOKE ALL ON FUNCTION Exr.Fun_OperationAccount(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.Fun_OperationAccount IS
    'The ledger account of a treasury operation for a currency. Called by Exr.SP_AutoSendAccountingDocuments.';
