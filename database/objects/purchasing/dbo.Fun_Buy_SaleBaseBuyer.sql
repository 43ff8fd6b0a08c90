-- The buyer of the sale document whose service row p_row (of sale form kind p_index) a service purchase row
-- takes: the document, its customer (code, name, kind: 2 a miscellaneous customer, whose buyer is the
-- document's one-off buyer) and the address to show: an ordinary customer's transport address where one is
-- marked, else the address the document names. Read as the caller, so only a sale document the user reads
-- is found; with no row unless the user holds the sale documents' edit right 3183.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_SaleBaseBuyer(p_index integer, p_row integer)
RETURNS TABLE (Document integer, RefCustomer integer, CustomerCode text, CustomerName text, IndexKind integer,
               RefAddress integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT h.RecNo, h.RefCustomer, c.CustomerCode::text, c.CustomerName::text, c.IndexKind,
           coalesce(t.RecNo, h.RefAddress)
      FROM Sal.Tbl_DetailDocument d
      JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      LEFT JOIN Sal.View_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
      LEFT JOIN Sal.Tbl_InfoCustomer t ON c.IndexKind = 1 AND t.Company = h.Company AND t.RefCustomer = h.RefCustomer
                                      AND t.Transport = 1
     WHERE p_index BETWEEN 3000 AND 3999 AND d.Company = Main.Fun_SessionCompany() AND d.DRecNo = p_row
       AND h.IndexDocument = p_index AND Sal.Fun_HasSaleRight(3183)
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_SaleBaseBuyer(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_SaleBaseBuyer(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_SaleBaseBuyer IS
    'The buyer of a service purchase row''s sale base document (the service purchase window''s buyer data).';
