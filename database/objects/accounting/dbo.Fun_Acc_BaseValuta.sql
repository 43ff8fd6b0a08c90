-- The company's base currency: the one its settings name, and until they name one, the rial (number 1).
-- Every reader of the base currency asks this one function.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_BaseValuta(p_company integer)
RETURNS integer LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(
        (SELECT v.RecNo FROM Main.Tbl_SystemManager m
           JOIN dbo.Tbl_Acc_DefineValuta v ON v.Company = m.Company AND v.RecNo = m.BaseValuta
          WHERE m.Company = p_company LIMIT 1),
        (SELECT RecNo FROM dbo.Tbl_Acc_DefineValuta WHERE Company = p_company AND CodeValuta = 1
          ORDER BY RecNo LIMIT 1))
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_BaseValuta(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_BaseValuta IS
    'The RecNo of a company''s base currency. Called by the shared lookups and the log-in.';
