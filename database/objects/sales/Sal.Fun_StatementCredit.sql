-- A trading party's credit limit: the amount of its customer's latest credit row (of equal dates the last
-- written), empty when it is no customer or has none. Internal to the statement functions.
CREATE OR REPLACE FUNCTION Sal.Fun_StatementCredit(p_company integer, p_party integer)
RETURNS numeric LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT k.Amount FROM Sal.Tbl_CreditCustomer k
      JOIN Sal.Tbl_DefineCustomer c ON c.Company = k.Company AND c.RecNo = k.RefCustomer
     WHERE k.Company = p_company AND c.RefFormal = p_party
     ORDER BY k.Date COLLATE "C" DESC, k.RecNo DESC LIMIT 1
$$;
REVOKE ALL ON FUNCTION Sal.Fun_StatementCredit(integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_StatementCredit IS
    'A trading party''s credit limit. Called by Sal.SP_CustomerStatement and Sal.SP_CustomersStatement.';
