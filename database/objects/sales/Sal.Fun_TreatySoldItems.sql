-- What the counted sale documents sold of each item under a contract of the session's company, in the
-- main unit: the contract lines window shows which items are used (they keep their item) and how far a
-- quantity may be lowered. The installation role names the company.
CREATE OR REPLACE FUNCTION Sal.Fun_TreatySoldItems(p_treaty integer, p_company integer DEFAULT NULL)
RETURNS TABLE (KindOfService integer, RefObject integer, PriQty numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    RETURN QUERY SELECT s.KindOfService, s.RefObject, s.PriQty FROM Sal.Fun_TreatySold(v_actor.Company, p_treaty) s;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_TreatySoldItems(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_TreatySoldItems(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_TreatySoldItems IS
    'Quantities sold per item under a sale contract of the session''s company. Called by the contract lines window.';
