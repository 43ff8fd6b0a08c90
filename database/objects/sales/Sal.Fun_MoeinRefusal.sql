-- Why accounts newly given to a sales account map may not be taken, or null: each must be an active Moein
-- of the company (an account that stays as it was is not asked again, so a Moein made inactive later does
-- not stop the rest of a row from changing). The accounts taken are held FOR KEY SHARE until the writer's
-- transaction ends, so a delete of one at the same moment waits and then finds it named
-- (Sal.Trg_Acc_DefineMoein_SaleUse).
CREATE OR REPLACE FUNCTION Sal.Fun_MoeinRefusal(p_company integer, p_new integer[], p_old integer[])
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, pg_temp AS $$
DECLARE
    v_new integer[];
    v_found integer;
    v_code text;
BEGIN
    SELECT array_agg(DISTINCT n.RecNo) INTO v_new
      FROM unnest(p_new) WITH ORDINALITY n (RecNo, i)
     WHERE n.RecNo IS NOT NULL AND n.RecNo IS DISTINCT FROM p_old[n.i];
    IF v_new IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT count(*) INTO v_found
      FROM (SELECT 1 FROM dbo.Tbl_Acc_DefineMoein m WHERE m.Company = p_company AND m.RecNo = ANY (v_new)
               FOR KEY SHARE) k;
    IF v_found < cardinality(v_new) THEN
        RETURN 'حساب معین انتخابی وجود ندارد.';
    END IF;
    SELECT m.CodeMoein INTO v_code FROM dbo.Tbl_Acc_DefineMoein m
     WHERE m.Company = p_company AND m.RecNo = ANY (v_new) AND coalesce(m.Active, 0) <> 1 LIMIT 1;
    IF FOUND THEN
        RETURN format('حساب معین %s فعال نیست.', v_code);
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_MoeinRefusal(integer, integer[], integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_MoeinRefusal IS
    'The refusal of a sales account map''s new accounts that are not active Moein accounts of the company, or null; holds the accounts taken. Called by the rules triggers of the sale account groups, their accounts per method and process and the factors'' accounts.';
