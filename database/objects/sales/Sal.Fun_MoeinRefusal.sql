-- Why accounts newly given to a sales account map may not be taken, or null: each must be an active Moein
-- of the company (an account that stays as it was is not asked again, so a Moein made inactive later does
-- not stop the rest of a row from changing).
CREATE OR REPLACE FUNCTION Sal.Fun_MoeinRefusal(p_company integer, p_new integer[], p_old integer[])
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
DECLARE
    v_code text;
BEGIN
    SELECT m.CodeMoein INTO v_code
      FROM unnest(p_new) WITH ORDINALITY n (RecNo, i)
      JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.RecNo = n.RecNo
     WHERE n.RecNo IS NOT NULL AND n.RecNo IS DISTINCT FROM p_old[n.i] AND coalesce(m.Active, 0) <> 1
     LIMIT 1;
    IF FOUND THEN
        RETURN format('حساب معین %s فعال نیست.', v_code);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_MoeinRefusal(integer, integer[], integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_MoeinRefusal IS
    'The refusal of a sales account map''s new accounts that are not active Moein accounts of the company, or null. Called by the rules triggers of the sale account groups, their accounts per method and process and the factors'' accounts.';
