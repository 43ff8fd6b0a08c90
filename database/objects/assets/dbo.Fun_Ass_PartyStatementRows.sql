-- The fixed-asset purchases of the trading-party statement, in a period, of one party or every party (p_party
-- null): each purchase document (3501) once as kind 10 on the credit side with the sum of its assets'
-- totals, its party its person, else its company; no currency amount. The sales statement reads it through
-- to_regprocedure.
CREATE OR REPLACE FUNCTION dbo.Fun_Ass_PartyStatementRows(p_company integer, p_party integer, p_start varchar,
                                                         p_end varchar)
RETURNS TABLE (Party integer, RecNo integer, DocumentNo integer, DocumentDate varchar, FormName varchar,
               Des varchar, Debtor numeric, Creditor numeric, vDebtor numeric, vCreditor numeric,
               ItemTag integer, DRecNo integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(h.RNPersona, h.RNCompany), h.RecNo, h.DocumentNo, h.DocumentDate::varchar,
           'خرید دارایی ثابت'::varchar, ' بابت خرید'::varchar, 0::numeric, a.Total, 0::numeric, 0::numeric,
           10, NULL::integer
      FROM Tbl_Ass_HeadAsset h
      CROSS JOIN LATERAL (SELECT coalesce(sum(d.Total), 0) AS Total FROM Tbl_Ass_DetailAsset d
                           WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo) a
     WHERE h.Company = p_company AND h.IndexDocument = 3501
       AND coalesce(h.RNPersona, h.RNCompany) IS NOT NULL
       AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
       AND (p_party IS NULL OR coalesce(h.RNPersona, h.RNCompany) = p_party)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Ass_PartyStatementRows(integer, integer, varchar, varchar) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Ass_PartyStatementRows IS
    'Fixed-asset purchases of the trading-party statement. Called by Sal.Fun_StatementRows (definer).';
