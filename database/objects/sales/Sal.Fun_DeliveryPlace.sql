-- The place a delivered item leaves a warehouse from: the place of the warehouse that holds most of it now
-- (the kept stock, Clr.Tbl_Stock; null for stock kept under no place), else the item's default place there
-- (Clr.Fun_DefaultPlace).
CREATE OR REPLACE FUNCTION Sal.Fun_DeliveryPlace(p_company integer, p_cellar integer, p_object integer)
RETURNS integer LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_place integer;
BEGIN
    SELECT s.RNPhysical INTO v_place FROM Clr.Tbl_Stock s
     WHERE s.Company = p_company AND s.RNCellar = p_cellar AND s.RNObject = p_object AND s.Qty > 0
     ORDER BY s.Qty DESC, s.RNPhysical LIMIT 1;
    IF FOUND THEN
        RETURN nullif(v_place, 0);
    END IF;
    RETURN Clr.Fun_DefaultPlace(p_company, p_cellar, p_object);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_DeliveryPlace(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_DeliveryPlace IS
    'The place a sale delivery takes an item out of a warehouse from. Called by Sal.SP_SaveDocSellar and Sal.SP_ServiceDocOutCellar.';
