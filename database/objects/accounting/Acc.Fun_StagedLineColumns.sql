-- The columns of a module's staging table p_table that give the posting interface's keys (dbo.Fun_Acc_VoucherLines),
-- in key order, each as an expression over the table's alias t with its type: the account and its detail
-- references, the group references (a staging table names them DRNGroup... or RNGroup...), the detail account's
-- warehouse (RNFCellar), cost centre, project, currency, amounts, follow-up, and the description with the
-- line's supplementary description appended (500 characters at most). Each key reads the first of its
-- columns the table has; a key none of whose columns the table has is left out (the description never is).
-- Shared by the staged lines' two forms, as json (Acc.Fun_StagedVoucherLines) and as rows
-- (Acc.Fun_StagedLinesQuery), so that both read the same columns.
CREATE OR REPLACE FUNCTION Acc.Fun_StagedLineColumns(p_table regclass)
RETURNS TABLE (Name text, Expr text, Type regtype, Ord bigint)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT k.Name,
           CASE WHEN k.Name = 'Des'
                THEN format('left(concat_ws(%L, %s, nullif(btrim(%s), %L)), 500)', ' ',
                            coalesce('t.' || quote_ident(c.Col), 'NULL::text'),
                            coalesce((SELECT 't.completedes' FROM pg_attribute a
                                       WHERE a.attrelid = p_table AND a.attname = 'completedes'
                                         AND a.attnum > 0 AND NOT a.attisdropped),
                                     'NULL::text'), '')
                ELSE 't.' || quote_ident(c.Col) END,
           CASE WHEN k.Name = 'Des' THEN 'text'::regtype ELSE c.Type END,
           k.Ord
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
          SELECT a.attname::text AS Col, a.atttypid::regtype AS Type
            FROM unnest(string_to_array(k.Cols, ',')) WITH ORDINALITY AS w(Col, Pos)
            JOIN pg_attribute a ON a.attrelid = p_table AND a.attname = w.Col AND a.attnum > 0
                               AND NOT a.attisdropped
           ORDER BY w.Pos LIMIT 1) c ON true
     WHERE c.Col IS NOT NULL OR k.Name = 'Des'
     ORDER BY k.Ord
$$;
REVOKE ALL ON FUNCTION Acc.Fun_StagedLineColumns(regclass) FROM PUBLIC;

COMMENT ON FUNCTION Acc.Fun_StagedLineColumns IS
    'The staging table''s columns that give the posting interface''s keys, as expressions. Called by Acc.Fun_StagedVoucherLines and Acc.Fun_StagedLinesQuery.';
