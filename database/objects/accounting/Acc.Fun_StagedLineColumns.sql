-- The columns of a module's staging table p_table that give the posting interface's keys (dbo.Fun_Acc_VoucherLines),
-- in key order, each as an expression over the table's alias t with its type: the account and its detail
-- references, the group references (a staging table names them DRNGroup... or RNGroup...), the detail account's
-- warehouse (RNFCellar), cost centre, project, currency, amounts, follow-up, and the description with the
-- line's supplementary description appended (500 characters at most). Each key reads the first of its
-- columns the table has; a key none of whose columns the table has is left out (the description never is).
-- Shared by the staged lines' two forms, as json (Acc.Fun_StagedVoucherLines) and as rows
-- (Acc.Fun_StagedLinesQuery), so that both read the same columns. The table's columns are read once, and
-- the function is PL/pgSQL so that the session keeps the query's plan: as SQL (its own search_path, so never
-- inlined) with a catalog look-up for each key it was planned again at every staged send, 0.39 ms of a
-- three-line send's 7.
CREATE OR REPLACE FUNCTION Acc.Fun_StagedLineColumns(p_table regclass)
RETURNS TABLE (Name text, Expr text, Type regtype, Ord bigint)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    RETURN QUERY
    WITH a AS MATERIALIZED (
        SELECT a.attname::text AS Col, a.atttypid::regtype AS Type
          FROM pg_attribute a
         WHERE a.attrelid = p_table AND a.attnum > 0 AND NOT a.attisdropped),
    k AS (
        SELECT k.Name, k.Cols, k.Ord
          FROM unnest(ARRAY['RNMoein', 'RNOther', 'RNPersona', 'RNCompany', 'RNCredibility', 'RNAccountBank',
                            'RNCash', 'RNCellar', 'RNAsset', 'RNSaleGroupObject', 'RNSaleGroupCustomer',
                            'RNGroupFormal', 'RNCostcenter', 'RNGroupCostFormal', 'RNProject',
                            'RNGroupProjectFormal', 'RNValuta', 'Debtor', 'Creditor', 'VDebtor', 'VCreditor',
                            'CurEqualRate', 'Des', 'DateDetection', 'NoDetection'],
                      ARRAY['rnmoein', 'rnother', 'rnpersona', 'rncompany', 'rncredibility', 'rnaccountbank',
                            'rncash', 'rnfcellar', 'rnasset', 'rnsalegroupobject', 'rnsalegroupcustomer',
                            'drngroupformal,rngroupformal', 'rncostcenter',
                            'drngroupcostformal,rngroupcostformal', 'rnproject',
                            'drngroupprojectformal,rngroupprojectformal', 'rnvaluta', 'debtor', 'creditor',
                            'vdebtor', 'vcreditor', 'curequalrate', 'des', 'datedetection', 'nodetection'])
               WITH ORDINALITY AS k(Name, Cols, Ord)),
    c AS (
        SELECT DISTINCT ON (k.Ord) k.Ord, a.Col, a.Type
          FROM k
         CROSS JOIN LATERAL unnest(string_to_array(k.Cols, ',')) WITH ORDINALITY AS w(Col, Pos)
          JOIN a ON a.Col = w.Col
         ORDER BY k.Ord, w.Pos)
    SELECT k.Name,
           CASE WHEN k.Name = 'Des'
                THEN format('left(concat_ws(%L, %s, nullif(btrim(%s), %L)), 500)', ' ',
                            coalesce('t.' || quote_ident(c.Col), 'NULL::text'),
                            coalesce((SELECT 't.completedes' FROM a WHERE a.Col = 'completedes'), 'NULL::text'),
                            '')
                ELSE 't.' || quote_ident(c.Col) END,
           CASE WHEN k.Name = 'Des' THEN 'text'::regtype ELSE c.Type END,
           k.Ord
      FROM k
      LEFT JOIN c ON c.Ord = k.Ord
     WHERE c.Col IS NOT NULL OR k.Name = 'Des'
     ORDER BY k.Ord;
END $$;
REVOKE ALL ON FUNCTION Acc.Fun_StagedLineColumns(regclass) FROM PUBLIC;

COMMENT ON FUNCTION Acc.Fun_StagedLineColumns IS
    'The staging table''s columns that give the posting interface''s keys, as expressions. Called by Acc.Fun_StagedVoucherLines and Acc.Fun_StagedLinesQuery.';
