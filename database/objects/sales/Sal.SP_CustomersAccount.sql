-- The account report summary of every trading party of a period, from the voucher lines of the ledgers chosen
-- for it (Sal.Fun_AccountRows): its opening balance on its side, the debits and credits of the period, its
-- balance and credit limit; a party with opening lines only keeps its row with no turnover. p_seller 0 every
-- party, -1 customers of no seller, else that seller's customers; p_group 0 every party, else the customers of
-- that group; p_customers_only 0 also detail accounts that are no customer. The lines are those of
-- Sal.SP_CustomerAccount, so a row equals its party's account. Company and user from the session, an account
-- report menu right asked, amounts empty without right 3341.
DROP FUNCTION IF EXISTS Sal.SP_CustomersAccount(varchar, varchar, integer, integer, integer, integer);
CREATE FUNCTION Sal.SP_CustomersAccount(p_start varchar, p_end varchar, p_seller integer, p_group integer,
                                        p_customers_only integer, p_company integer DEFAULT NULL)
RETURNS TABLE (Seq bigint, RecNo integer, NameFormal varchar, CustomerCode varchar, Debtor numeric,
               Creditor numeric, Debtor_First numeric, Creditor_First numeric, SumRemain numeric,
               Amount numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
BEGIN
    v_ctx := Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[3200, 3211], false, '{}'::integer[], p_company);
    RETURN QUERY
    WITH r AS (
        SELECT s.* FROM Sal.Fun_AccountRows(v_ctx.Company,
                                            CASE WHEN NOT Main.Fun_IsInstallationRole()
                                                 THEN Main.Fun_SessionUserID(v_ctx.Company) END,
                                            p_start, p_end) s
         WHERE (coalesce(p_customers_only, 0) = 0 AND coalesce(p_seller, 0) = 0 AND coalesce(p_group, 0) = 0)
            OR EXISTS (
                   SELECT 1 FROM Sal.Tbl_DefineCustomer c
                    WHERE c.Company = v_ctx.Company AND c.RefFormal = s.Party
                      AND (coalesce(p_seller, 0) = 0
                           OR CASE WHEN p_seller < 0
                                   THEN NOT EXISTS (SELECT 1 FROM Sal.Tbl_SellerCustomer x
                                                     WHERE x.Company = c.Company AND x.RefCustomer = c.RecNo)
                                   ELSE EXISTS (SELECT 1 FROM Sal.Tbl_SellerCustomer x
                                                 WHERE x.Company = c.Company AND x.RefCustomer = c.RecNo
                                                   AND x.RefSeller = p_seller) END)
                      AND (coalesce(p_group, 0) = 0
                           OR EXISTS (SELECT 1 FROM Sal.Tbl_GroupCustomerDetail g
                                       WHERE g.Company = c.Company AND g.RefCustomer = c.RecNo
                                         AND g.RefGroup = p_group)))),
    g AS (
        SELECT r.Party, sum(r.Debtor) FILTER (WHERE NOT r.Opening) AS Debtor,
               sum(r.Creditor) FILTER (WHERE NOT r.Opening) AS Creditor,
               coalesce(sum(r.Debtor - r.Creditor) FILTER (WHERE r.Opening), 0) AS Opening
          FROM r GROUP BY r.Party),
    n AS (
        SELECT g.*, coalesce(c.CustomerCode, f.CodeFormal)::varchar AS Code,
               coalesce(c.CustomerName, f.NameFormal)::varchar AS Name
          FROM g
          LEFT JOIN LATERAL (SELECT x.CodeFormal, x.NameFormal FROM dbo.View_Acc_ListFormal x
                              WHERE x.Company = v_ctx.Company AND x.RecNo = g.Party
                              ORDER BY x.StateFormal NOT IN (2, 3), x.StateFormal LIMIT 1) f ON true
          LEFT JOIN LATERAL (SELECT x.CustomerCode, x.CustomerName FROM Sal.View_DefineCustomer x
                              WHERE x.Company = v_ctx.Company AND x.RefFormal = g.Party
                              ORDER BY x.RecNo LIMIT 1) c ON true)
    SELECT row_number() OVER (ORDER BY n.Code COLLATE "C", n.Party), n.Party, n.Name, n.Code,
           CASE WHEN v_ctx.Amounts THEN coalesce(n.Debtor, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(n.Creditor, 0) END,
           CASE WHEN v_ctx.Amounts THEN greatest(n.Opening, 0) END,
           CASE WHEN v_ctx.Amounts THEN greatest(-n.Opening, 0) END,
           CASE WHEN v_ctx.Amounts
                THEN round(round(coalesce(n.Debtor, 0) + greatest(n.Opening, 0), 0)
                           - round(coalesce(n.Creditor, 0) + greatest(-n.Opening, 0), 0), 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(Sal.Fun_StatementCredit(v_ctx.Company, n.Party), 0) END
      FROM n ORDER BY 1;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CustomersAccount(varchar, varchar, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_CustomersAccount(varchar, varchar, integer, integer, integer, integer)
    TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_CustomersAccount IS
    'Account report summary of every trading party of a period. Called by the trading-party account report window.';
