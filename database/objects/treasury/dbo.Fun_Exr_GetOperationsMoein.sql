-- The company's ledger account of a treasury operation: among its active accounts of the operation, those
-- kept for the currency's kind (base or other) when p_byvaluta is 1 (any kind otherwise), the default one,
-- or with p_anyaccount 1 the default else the first.
CREATE OR REPLACE FUNCTION dbo.Fun_Exr_GetOperationsMoein(p_company integer, p_operation integer,
                                                          p_byvaluta integer, p_anyaccount integer,
                                                          p_valuta integer)
RETURNS integer LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT o.RNMoein
      FROM Tbl_Exr_DefineOperation o
     WHERE o.Company = p_company AND o.Id_OperationConsts = p_operation AND o.Active = 1
       AND (coalesce(p_byvaluta, 0) <> 1
            OR o.IsValuta = CASE WHEN p_valuta IS NOT NULL AND p_valuta <> dbo.Fun_Acc_BaseValuta(p_company)
                                 THEN 1 ELSE 0 END)
       AND (o.IsDefault = 1 OR coalesce(p_anyaccount, 0) = 1)
     ORDER BY o.IsDefault DESC, o.RecNo
     LIMIT 1
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Exr_GetOperationsMoein(integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Exr_GetOperationsMoein IS
    'The ledger account of a treasury operation for a currency. Called by Exr.SP_AutoSendAccountingDocuments.';
