-- The inventory kind of an item of a company: the kind whose code is the first characters of the item's
-- code, as many as the company's kind length says (1 when unset). A user's role names only its own company.
CREATE OR REPLACE FUNCTION Clr.Fun_ItemKindCode(p_company integer, p_code text)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    RETURN left(p_code, coalesce((SELECT nullif(m.ClrLenKind, 0) FROM Main.Tbl_SystemManager m
                                   WHERE m.Company = p_company), 1));
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_ItemKindCode(integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_ItemKindCode(integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Clr.Fun_ItemKindCode IS
    'The inventory kind code of an item code. Called by the actual-rate functions and TForm_Clr_ActualRate.';
