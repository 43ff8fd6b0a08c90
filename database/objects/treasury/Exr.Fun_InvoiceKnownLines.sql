-- Of lines read from a bank's file (p_lines: DocumentNo, DocumentDate, Debtor, Creditor), the positions
-- (from 1) of those a statement of the account already holds: the same bank number, date and amounts.
-- An import leaves them out, so a file read twice adds nothing.
CREATE OR REPLACE FUNCTION Exr.Fun_InvoiceKnownLines(p_company integer, p_account integer, p_lines jsonb)
RETURNS SETOF integer LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT e.n::integer
      FROM jsonb_array_elements(coalesce(p_lines, '[]'::jsonb)) WITH ORDINALITY AS e(v, n)
     CROSS JOIN LATERAL jsonb_populate_record(NULL::Tbl_Exr_DetailInvoice, e.v) AS x
     WHERE EXISTS (SELECT 1 FROM Tbl_Exr_DetailInvoice l
                     JOIN Tbl_Exr_HeadInvoice i ON i.Company = l.Company AND i.RecNo = l.RefRecNo
                    WHERE l.Company = p_company AND i.RNAccountBank = p_account AND i.IndexState IN (1, 2)
                      AND l.DocumentNo = btrim(x.DocumentNo) AND l.DocumentDate = x.DocumentDate
                      AND l.Debtor = coalesce(x.Debtor, 0) AND l.Creditor = coalesce(x.Creditor, 0))
     ORDER BY 1
$$;
GRANT EXECUTE ON FUNCTION Exr.Fun_InvoiceKnownLines(integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Exr.Fun_InvoiceKnownLines IS
    'The lines of a bank file a statement of the account already holds. Called by the statement import.';
