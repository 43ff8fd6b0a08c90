-- The service purchases of the trading-party statement, in a period, of one party or every party (p_party
-- null): purchases (1013, 1014) as kind 7 on the credit side and their returns (1091, 1092) as kind 8 on the
-- debit side, each document once with what its rows' price rows add up to (amount, tax and toll; in
-- currency, the price rows' currency amounts), its party its detail account. The sales statement reads it
-- through to_regprocedure.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_PartyStatementRows(p_company integer, p_party integer, p_start varchar,
                                                         p_end varchar)
RETURNS TABLE (Party integer, RecNo integer, DocumentNo integer, DocumentDate varchar, FormName varchar,
               Des varchar, Debtor numeric, Creditor numeric, vDebtor numeric, vCreditor numeric,
               ItemTag integer, DRecNo integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT h.RNFormal, h.RecNo, h.DocumentNo, h.DocumentDate::varchar, k.NameKind::varchar,
           (CASE WHEN h.IndexDocument IN (1091, 1092) THEN ' بابت خرید' ELSE ' بابت خرید خدمات' END)::varchar,
           CASE WHEN h.IndexDocument IN (1091, 1092) THEN a.Rial ELSE 0 END,
           CASE WHEN h.IndexDocument IN (1091, 1092) THEN 0 ELSE a.Rial END,
           CASE WHEN h.IndexDocument IN (1091, 1092) THEN a.Cur ELSE 0 END,
           CASE WHEN h.IndexDocument IN (1091, 1092) THEN 0 ELSE a.Cur END,
           CASE WHEN h.IndexDocument IN (1091, 1092) THEN 8 ELSE 7 END, NULL::integer
      FROM dbo.Tbl_Buy_HeadDocument h
      LEFT JOIN dbo.Tbl_Clr_SetupDocuments k ON k.Company = h.Company AND k.IndexKind = h.IndexDocument
      CROSS JOIN LATERAL (
          SELECT coalesce(sum(p.Tot + p.RialTax + p.RialToll), 0) AS Rial, coalesce(sum(p.TotValuta), 0) AS Cur
            FROM dbo.Tbl_Buy_DetailDocument d
            JOIN dbo.Tbl_Buy_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo
           WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo) a
     WHERE h.Company = p_company AND h.IndexDocument IN (1013, 1014, 1091, 1092) AND h.RNFormal IS NOT NULL
       AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
       AND (p_party IS NULL OR h.RNFormal = p_party)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_PartyStatementRows(integer, integer, varchar, varchar) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_PartyStatementRows IS
    'Service purchases of the trading-party statement. Called by Sal.Fun_StatementRows (definer).';
