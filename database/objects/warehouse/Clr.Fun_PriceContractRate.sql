-- The rate the purchase contract of a document row offers for its service or item (the contract's latest
-- active detail), null when the row has no contract or the contract names none; what the pricing window
-- proposes as the invoice rate of a row not priced yet (a goods row's item, its kind empty counting as 1; a
-- service row's service). Reads as the
-- user.
CREATE OR REPLACE FUNCTION Clr.Fun_PriceContractRate(p_drecno integer, p_company integer)
RETURNS numeric LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN (SELECT t.Rate FROM View_Clr_AllDocument a
              JOIN View_Buy_ObjectTreaty t ON t.Company = a.Company AND t.RefTreaty = a.RefTreaty
                                          AND t.RefObject = CASE WHEN a.KindOfService = 2 THEN a.RNService
                                                                 ELSE a.RNObject END
                                          AND coalesce(t.KindOfService, 1) = coalesce(a.KindOfService, 1)
             WHERE a.Company = p_company AND a.DRecNo = p_drecno
             LIMIT 1);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PriceContractRate(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_PriceContractRate(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_PriceContractRate IS
    'The contract rate of a warehouse document row. Called by TForm_Clr_Price and the purchase invoice pricing window.';
