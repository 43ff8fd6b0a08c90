-- The statement lines of every trading party of a company in a period, one source for the statement of one
-- party and for the summary of all, so that a summary row always equals its party's statement: sale invoices
-- (kind 2; debit, or credit for a form kept on the credit side) and sale returns (kind 3, credit), void
-- documents and those without rows left out, of the processes not in p_hidden. p_level 1 takes the normal
-- forms listed in p_forms, 2 the sale and return invoices. A party is the detail account of the document's
-- customer; an inactive customer keeps its lines. Internal: called by the statement functions only, which
-- take the company and the hidden processes from the session; p_party narrows to one party.
CREATE OR REPLACE FUNCTION Sal.Fun_StatementRows(p_company integer, p_hidden integer[], p_level integer,
                                                 p_forms integer[], p_start varchar, p_end varchar,
                                                 p_party integer DEFAULT NULL)
RETURNS TABLE (Party integer, CustomerCode varchar, NameFormal varchar, RecNo integer, DocumentNo integer,
               DocumentDate varchar, FormName varchar, Des varchar, Debtor numeric, Creditor numeric,
               vDebtor numeric, vCreditor numeric, ItemTag integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT c.RefFormal, c.CustomerCode::varchar, c.CustomerName::varchar, h.RecNo, h.DocumentNo,
           h.DocumentDate::varchar, f.FormName::varchar,
           (CASE WHEN t.Kind = 3 THEN ' بابت فروش ' ELSE coalesce(left(h.FullDes, 1000), ' بابت فروش') END)::varchar,
           CASE WHEN t.Kind = 2 AND f.EssenceAccount = 0 THEN coalesce(h.SumTot, 0) ELSE 0 END,
           CASE WHEN t.Kind = 3 OR f.EssenceAccount = 1 THEN coalesce(h.SumTot, 0) ELSE 0 END,
           CASE WHEN t.Kind = 2 AND f.EssenceAccount = 0 THEN d.Currency ELSE 0 END,
           CASE WHEN t.Kind = 3 OR f.EssenceAccount = 1 THEN d.Currency ELSE 0 END,
           t.Kind
      FROM Sal.Tbl_HeadDocument h
      JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm
      CROSS JOIN LATERAL (SELECT CASE WHEN f.IndexSpecial = p_level THEN 2
                                      WHEN f.IndexSpecial = CASE p_level WHEN 2 THEN 3 ELSE 0 END THEN 3
                                  END AS Kind) t
      JOIN Sal.View_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
      CROSS JOIN LATERAL (SELECT coalesce(sum(x.Qty * coalesce(x.CurRate, 0)), 0) AS Currency, count(*) AS n
                            FROM Sal.Tbl_DetailDocument x
                           WHERE x.Company = h.Company AND x.RefRecNo = h.RecNo) d
     WHERE h.Company = p_company AND t.Kind IS NOT NULL AND d.n > 0
       AND coalesce(h.IndexStatus, 0) <> 3
       AND coalesce(h.RefProcess <> ALL (p_hidden), true)
       AND (p_level = 2 OR h.RefForm = ANY (p_forms))
       AND h.DocumentDate COLLATE "C" BETWEEN p_start AND p_end
       AND (p_party IS NULL OR c.RefFormal = p_party);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_StatementRows(integer, integer[], integer, integer[], varchar, varchar, integer)
    FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_StatementRows IS
    'Statement lines of every trading party of a company. Called by Sal.SP_CustomerStatement and Sal.SP_CustomersStatement.';
