-- The statement summary of every trading party of a period: the debits and credits of its lines of the kinds
-- asked, with p_first its opening balance on its side (from the start of the company's first fiscal year
-- before the period), its balance and credit limit; a party with an opening balance and no line in the period
-- keeps its row. p_seller 0 every party, -1 customers of no seller, else that seller's customers; p_group 0
-- every party, else the customers of that group; p_customers_only 0 also detail accounts that are no
-- customer. The lines are those of Sal.SP_CustomerStatement, so a row equals its party's statement. Company
-- and hidden processes from the session, a statement menu right asked, amounts empty without right 3341.
DROP FUNCTION IF EXISTS Sal.SP_CustomersStatement(varchar, varchar, integer, integer, integer, integer, boolean,
                                                  integer[], integer[], integer);
CREATE FUNCTION Sal.SP_CustomersStatement(p_start varchar, p_end varchar, p_seller integer, p_group integer,
                                          p_customers_only integer, p_level integer, p_first boolean,
                                          p_kinds integer[], p_forms integer[] DEFAULT '{}', p_company integer DEFAULT NULL)
RETURNS TABLE (Seq bigint, RecNo integer, NameFormal varchar, CustomerCode varchar, Debtor numeric,
               Creditor numeric, Debtor_First numeric, Creditor_First numeric, SumRemain numeric,
               Amount numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
BEGIN
    v_ctx := Sal.Fun_StatementHead(p_start, p_end, p_level, p_first, p_company);
    RETURN QUERY
    WITH r AS (
        SELECT s.* FROM Sal.Fun_StatementRows(v_ctx.Company, v_ctx.Hidden, p_level, coalesce(p_forms, '{}'),
                                              coalesce(v_ctx.OpenFrom, p_start), p_end, NULL,
                                              v_ctx.UserID, v_ctx.Cellars) s
         WHERE s.ItemTag = ANY (coalesce(p_kinds, '{}'))
           AND (coalesce(p_seller, 0) = 0 OR EXISTS (
                   SELECT 1 FROM Sal.Tbl_DefineCustomer c
                    WHERE c.Company = v_ctx.Company AND c.RefFormal = s.Party
                      AND CASE WHEN p_seller < 0
                               THEN NOT EXISTS (SELECT 1 FROM Sal.Tbl_SellerCustomer x
                                                 WHERE x.Company = c.Company AND x.RefCustomer = c.RecNo)
                               ELSE EXISTS (SELECT 1 FROM Sal.Tbl_SellerCustomer x
                                             WHERE x.Company = c.Company AND x.RefCustomer = c.RecNo
                                               AND x.RefSeller = p_seller) END))
           AND (coalesce(p_group, 0) = 0 OR EXISTS (
                   SELECT 1 FROM Sal.Tbl_DefineCustomer c
                     JOIN Sal.Tbl_GroupCustomerDetail g ON g.Company = c.Company AND g.RefCustomer = c.RecNo
                    WHERE c.Company = v_ctx.Company AND c.RefFormal = s.Party AND g.RefGroup = p_group))),
    g AS (
        SELECT r.Party, max(r.NameFormal) AS NameFormal, max(r.CustomerCode) AS CustomerCode,
               sum(r.Debtor) FILTER (WHERE r.DocumentDate COLLATE "C" >= p_start) AS Debtor,
               sum(r.Creditor) FILTER (WHERE r.DocumentDate COLLATE "C" >= p_start) AS Creditor,
               CASE WHEN v_ctx.OpenFrom IS NOT NULL
                    THEN coalesce(sum(r.Debtor - r.Creditor) FILTER (WHERE r.DocumentDate COLLATE "C" < p_start), 0)
               END AS Opening
          FROM r GROUP BY r.Party)
    SELECT row_number() OVER (ORDER BY g.CustomerCode COLLATE "C", g.Party), g.Party, g.NameFormal::varchar,
           g.CustomerCode::varchar,
           CASE WHEN v_ctx.Amounts THEN coalesce(g.Debtor, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(g.Creditor, 0) END,
           CASE WHEN v_ctx.Amounts AND g.Opening IS NOT NULL THEN greatest(g.Opening, 0) END,
           CASE WHEN v_ctx.Amounts AND g.Opening IS NOT NULL THEN greatest(-g.Opening, 0) END,
           CASE WHEN v_ctx.Amounts
                THEN round(round(coalesce(g.Debtor, 0) + greatest(coalesce(g.Opening, 0), 0), 0)
                           - round(coalesce(g.Creditor, 0) + greatest(-coalesce(g.Opening, 0), 0), 0), 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(Sal.Fun_StatementCredit(v_ctx.Company, g.Party), 0) END
      FROM g ORDER BY 1;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CustomersStatement(varchar, varchar, integer, integer, integer, integer, boolean,
                                                 integer[], integer[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_CustomersStatement(varchar, varchar, integer, integer, integer, integer, boolean,
                                                    integer[], integer[], integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_CustomersStatement IS
    'Statement summary of every trading party of a period. Called by the trading-party statement window.';
