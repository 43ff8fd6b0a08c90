-- The voucher lines of a module's staged lines (the module's staging table p_table, the user's rows in
-- AutoNumber order) as the posting interface takes them (dbo.Fun_Acc_VoucherLines): the account and its
-- detail references, the group references (a staging table names them DRNGroup... or RNGroup...), the detail
-- account's warehouse (RNFCellar), cost centre, project, currency, amounts, follow-up, and the description
-- with the line's supplementary description appended (500 characters at most). Only the values a line has:
-- the interface reads a missing one as none. Executed only by the owner's functions (the modules' sends),
-- which name their own table.
-- The lines are written as text json and read into jsonb once: a jsonb object per line, aggregated as jsonb,
-- cost a second for a month's payroll. Each key reads the first of its columns the table has; a key none
-- of whose columns the table has is left out, as a null would be.
CREATE OR REPLACE FUNCTION Acc.Fun_StagedVoucherLines(p_table regclass, p_company integer, p_user integer)
RETURNS jsonb LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_fields text;
    v_lines jsonb;
BEGIN
    SELECT string_agg(format('%L, %s', k.Name,
                             CASE WHEN k.Name = 'Des'
                                  THEN format('left(concat_ws(%L, %s, nullif(btrim(%s), %L)), 500)', ' ',
                                              coalesce('t.' || quote_ident(c.Col), 'NULL::text'),
                                              coalesce((SELECT 't.completedes' FROM pg_attribute a
                                                         WHERE a.attrelid = p_table AND a.attname = 'completedes'
                                                           AND a.attnum > 0 AND NOT a.attisdropped),
                                                       'NULL::text'), '')
                                  ELSE 't.' || quote_ident(c.Col) END),
                      ', ' ORDER BY k.Ord)
      INTO v_fields
      FROM unnest(ARRAY['RNMoein', 'RNOther', 'RNPersona', 'RNCompany', 'RNCredibility', 'RNAccountBank',
                        'RNCash', 'RNCellar', 'RNAsset', 'RNSaleGroupObject', 'RNSaleGroupCustomer',
                        'RNGroupFormal', 'RNCostcenter', 'RNGroupCostFormal', 'RNProject',
                        'RNGroupProjectFormal', 'RNValuta', 'Debtor', 'Creditor', 'VDebtor', 'VCreditor',
                        'CurEqualRate', 'Des', 'DateDetection', 'NoDetection'],
                  ARRAY['rnmoein', 'rnother', 'rnpersona', 'rncompany', 'rncredibility', 'rnaccountbank',
                        'rncash', 'rnfcellar', 'rnasset', 'rnsalegroupobject', 'rnsalegroupcustomer',
                        'drngroupformal,rngroupformal', 'rncostcenter', 'drngroupcostformal,rngroupcostformal',
                        'rnproject', 'drngroupprojectformal,rngroupprojectformal', 'rnvaluta', 'debtor',
                        'creditor', 'vdebtor', 'vcreditor', 'curequalrate', 'des', 'datedetection',
                        'nodetection']) WITH ORDINALITY AS k(Name, Cols, Ord)
      LEFT JOIN LATERAL (
          SELECT a.attname::text AS Col
            FROM unnest(string_to_array(k.Cols, ',')) WITH ORDINALITY AS w(Col, Pos)
            JOIN pg_attribute a ON a.attrelid = p_table AND a.attname = w.Col AND a.attnum > 0
                               AND NOT a.attisdropped
           ORDER BY w.Pos LIMIT 1) c ON true
     WHERE c.Col IS NOT NULL OR k.Name = 'Des';
    EXECUTE format('SELECT json_agg(json_strip_nulls(json_build_object(%s)) ORDER BY t.AutoNumber)::jsonb
                      FROM %s t WHERE t.Company = $1 AND t.UserID = $2', v_fields, p_table)
      INTO v_lines USING p_company, p_user;
    RETURN v_lines;
END $$;
REVOKE ALL ON FUNCTION Acc.Fun_StagedVoucherLines(regclass, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Acc.Fun_StagedVoucherLines IS
    'The voucher lines of a module''s staged lines as the posting interface takes them. Called by Clr.SP_SendPosting, Sal.SP_SendPosting and dbo.SP_Buy_SendPosting.';
