-- The kind of a company's detail account when it may be a customer: 2 a person, 3 a company, null for any
-- other account or none. Customers are persons and companies only, so the two tables are read by key.
CREATE OR REPLACE FUNCTION Sal.Fun_CustomerKind(p_company integer, p_formal integer)
RETURNS integer LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefinePersona WHERE Company = p_company AND RecNo = p_formal)
                THEN 2
                WHEN EXISTS (SELECT 1 FROM dbo.Tbl_Acc_DefineCompany WHERE Company = p_company AND RecNo = p_formal)
                THEN 3 END
$$;
GRANT EXECUTE ON FUNCTION Sal.Fun_CustomerKind(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_CustomerKind IS
    'Kind (2 person, 3 company) of a detail account that may be a customer. Called by the customer rules and the bulk creation.';
