-- Whether the customer's opening balance has been settled: a settlement of the opening balance
-- (Sal.Tbl_ReceiptAndRefined, TaypeIndex 2) or a receipt of the customer that used its claims
-- (Sal.Tbl_RecieveInfo, IndexKind 5). From then on the opening debt and claims of its credit entries stay.
-- A user's role asks only of its own company.
CREATE OR REPLACE FUNCTION Sal.Fun_CreditOpeningSettled(p_company integer, p_customer integer)
RETURNS boolean LANGUAGE sql STABLE SECURITY DEFINER SET search_path = Sal, pg_temp AS $$
    SELECT p_company = (Clr.Fun_Actor(p_company)).Company AND (EXISTS (SELECT 1 FROM Sal.Tbl_ReceiptAndRefined r
                    WHERE r.Company = p_company AND r.RefCustomer = p_customer AND r.TaypeIndex = 2)
        OR EXISTS (SELECT 1 FROM Sal.Tbl_HeadRecieveInfo h
                     JOIN Sal.Tbl_RecieveInfo d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
                    WHERE h.Company = p_company AND h.RefCustomer = p_customer AND d.IndexKind = 5))
$$;
REVOKE ALL ON FUNCTION Sal.Fun_CreditOpeningSettled(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_CreditOpeningSettled(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_CreditOpeningSettled IS
    'Whether a customer''s opening balance is settled, so its opening debt and claims stay. Called by Sal.Trg_Sal_CreditCustomer_Rules and the credit window.';
