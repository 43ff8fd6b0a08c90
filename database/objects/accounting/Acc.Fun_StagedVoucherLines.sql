-- The voucher lines of a module's staged lines (the module's staging table p_table, the user's rows in
-- AutoNumber order) as the posting interface takes them (dbo.Fun_Acc_VoucherLines): the account and its
-- detail references, the group references (a staging table names them DRNGroup... or RNGroup...), the detail
-- account's warehouse (RNFCellar), cost centre, project, currency, amounts, follow-up, and the description
-- with the line's supplementary description appended (500 characters at most). Only the values a line has:
-- the interface reads a missing one as none. Executed only by the owner's functions (the modules' sends),
-- which name their own table.
CREATE OR REPLACE FUNCTION Acc.Fun_StagedVoucherLines(p_table regclass, p_company integer, p_user integer)
RETURNS jsonb LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_lines jsonb;
BEGIN
    EXECUTE format($q$
        SELECT jsonb_agg(jsonb_strip_nulls(jsonb_build_object(
                   'RNMoein', j->'rnmoein', 'RNOther', j->'rnother', 'RNPersona', j->'rnpersona',
                   'RNCompany', j->'rncompany', 'RNCredibility', j->'rncredibility',
                   'RNAccountBank', j->'rnaccountbank', 'RNCash', j->'rncash', 'RNCellar', j->'rnfcellar',
                   'RNAsset', j->'rnasset', 'RNSaleGroupObject', j->'rnsalegroupobject',
                   'RNSaleGroupCustomer', j->'rnsalegroupcustomer',
                   'RNGroupFormal', coalesce(j->'drngroupformal', j->'rngroupformal'),
                   'RNCostcenter', j->'rncostcenter',
                   'RNGroupCostFormal', coalesce(j->'drngroupcostformal', j->'rngroupcostformal'),
                   'RNProject', j->'rnproject',
                   'RNGroupProjectFormal', coalesce(j->'drngroupprojectformal', j->'rngroupprojectformal'),
                   'RNValuta', j->'rnvaluta', 'Debtor', j->'debtor', 'Creditor', j->'creditor',
                   'VDebtor', j->'vdebtor', 'VCreditor', j->'vcreditor', 'CurEqualRate', j->'curequalrate',
                   'Des', left(concat_ws(' ', j->>'des', nullif(btrim(j->>'completedes'), '')), 500),
                   'DateDetection', j->'datedetection', 'NoDetection', j->'nodetection'))
                   ORDER BY (j->>'autonumber')::integer)
          FROM (SELECT to_jsonb(t) AS j FROM %s t WHERE t.Company = $1 AND t.UserID = $2) s$q$, p_table)
      INTO v_lines USING p_company, p_user;
    RETURN v_lines;
END $$;
REVOKE ALL ON FUNCTION Acc.Fun_StagedVoucherLines(regclass, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.Fun_StagedVoucherLines IS
    'The voucher lines of a module''s staged lines as the posting interface takes them. Called by Clr.SP_SendPosting, Sal.SP_SendPosting and dbo.SP_Buy_SendPosting.';
