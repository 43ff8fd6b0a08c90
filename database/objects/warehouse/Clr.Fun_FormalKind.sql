-- The kind (StateFormal) of a detail account of the company; null for none.
CREATE OR REPLACE FUNCTION Clr.Fun_FormalKind(p_company integer, p_formal integer)
RETURNS integer LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_formal IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN (SELECT f.StateFormal FROM View_Acc_ListFormal f WHERE f.Company = p_company AND f.RecNo = p_formal
             ORDER BY f.StateFormal LIMIT 1);
END $$;

COMMENT ON FUNCTION Clr.Fun_FormalKind IS
    'The kind of a detail account. Used by the warehouse voucher line builder.';
