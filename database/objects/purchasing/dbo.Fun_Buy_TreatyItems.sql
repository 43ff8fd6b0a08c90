-- The goods (1) and services (2) of a purchase contract's item rows (all its details) in the session's
-- company: with a contract a purchase invoice takes only these, when the contract names any. Read as the
-- caller.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_TreatyItems(p_treaty integer)
RETURNS TABLE (Kind integer, Item integer)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT DISTINCT o.KindOfService::integer, o.RefObject
      FROM Tbl_Buy_DetailTreaty d
      JOIN Tbl_Buy_ObjectTreaty o ON o.Company = d.Company AND o.RefRecNo = d.RecNo
     WHERE d.Company = Main.Fun_SessionCompany() AND d.RefTreaty = p_treaty
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_TreatyItems(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_TreatyItems(integer) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_TreatyItems IS
    'Goods and services of the item rows of a purchase contract of the session''s company (the purchase invoice window''s goods filter under a contract).';
