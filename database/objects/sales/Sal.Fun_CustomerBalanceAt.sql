-- A customer's open balance (in rials) as it stood at the end of a date: the kept balance
-- (Sal.Tbl_CustomerBalance, all currencies) less what the documents dated after that date put into it
-- (Sal.Tbl_CustomerBalanceDocument), so a document entered with an earlier date shows the balance of its
-- own date, not today's. Company from the session; null for a user who may not see sale amounts (right
-- 3341), as the balance is made of them.
CREATE OR REPLACE FUNCTION Sal.Fun_CustomerBalanceAt(p_customer integer, p_date varchar)
RETURNS numeric
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
BEGIN
    IF NOT Sal.Fun_ShowsSaleAmounts() THEN
        RETURN NULL;
    END IF;
    IF v_company IS NULL OR coalesce(p_customer, 0) = 0 THEN
        RETURN 0;
    END IF;
    RETURN coalesce((SELECT sum(b.RialAmount) FROM Sal.Tbl_CustomerBalance b
                      WHERE b.Company = v_company AND b.RefCustomer = p_customer), 0)
         - coalesce((SELECT sum(k.RialAmount)
                       FROM Sal.Tbl_CustomerBalanceDocument k
                       JOIN Sal.Tbl_HeadDocument h ON h.Company = k.Company AND h.RecNo = k.RefRecNo
                      WHERE k.Company = v_company AND k.RefCustomer = p_customer
                        AND h.DocumentDate > p_date), 0);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_CustomerBalanceAt(integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_CustomerBalanceAt(integer, varchar) TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_CustomerBalanceAt IS
    'A customer''s open balance at the end of a date, from the kept balance and the later documents. Called by the sale document window (Unit_Sal_SaleDocumentTotals).';
