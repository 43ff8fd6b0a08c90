-- What an older shop sale comes to: its rows' amounts (gift rows too, each rounded to the rial) with its
-- stored additions and less its deductions (neutral amounts count nothing), leaving out factor p_without.
CREATE OR REPLACE FUNCTION Sal.Fun_StoreSal_Total(p_company integer, p_recno integer, p_without integer DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT (SELECT coalesce(sum(round(l.Qty * l.Rate, 0)), 0) FROM Sal.Tbl_StoreSal_List l
             WHERE l.Company = p_company AND l.RefRecNo = p_recno)
           + (SELECT coalesce(sum(CASE a.IndexType WHEN 1 THEN a.AmountBelong WHEN 2 THEN -a.AmountBelong ELSE 0 END), 0)
                FROM Sal.Tbl_StoreSal_Avamel a
               WHERE a.Company = p_company AND a.RefRecNo = p_recno AND a.RefBelong IS DISTINCT FROM p_without);
$$;
REVOKE ALL ON FUNCTION Sal.Fun_StoreSal_Total(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_StoreSal_Total(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_StoreSal_Total IS
    'The total of an older shop sale from its rows and stored factors. Called by the older shop''s factor functions and Sal.SP_StoreSal_StoreFactors.';
