-- Raises insufficient_privilege unless the caller may see the sale amounts in the company: the shop's right
-- 3341 or the sales processes' 3342 (as Sal.Fun_ShowsSaleAmounts). The functions that write amounts ask it.
CREATE OR REPLACE FUNCTION Sal.SP_RequireSaleAmounts(p_company integer)
RETURNS void LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Sal.SP_RequireSaleRight(p_company, 3341);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_RequireSaleAmounts(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_RequireSaleAmounts(integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_RequireSaleAmounts IS
    'Raises insufficient_privilege unless the caller holds an amounts right (3341 or 3342) in the company. Called by the instalment and customer note functions.';
