-- Narrows the pricing run of this connection to the product receipts of one production station (a cost
-- centre of the session's company), or widens it again with 0: with a station, pricing takes in only that
-- station's receipts (Clr.SP_ObjectPrice_Real) and a take-back takes back only theirs
-- (Clr.SP_ObjectProductPrice_Rollback), never the item's issues or another station's receipts. Held for the
-- connection, which the run opens for itself, in a temporary table of the installation's that a user's role
-- can neither write nor make in its place (a session setting any role could set itself). A station that is
-- no cost centre of the company is refused.
CREATE OR REPLACE FUNCTION Clr.SP_SetPricingStation(p_station integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    IF coalesce(p_station, 0) <> 0
       AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineCostCenter c
                        WHERE c.Company = v_actor.Company AND c.RecNo = p_station) THEN
        RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = 'ایستگاه انتخابی مرکز هزینه این شرکت نیست.';
    END IF;
    IF to_regclass('pg_temp.tmp_clr_pricingstation') IS NULL THEN
        CREATE TEMP TABLE Tmp_Clr_PricingStation (Station integer NOT NULL);
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_PricingStation');
    DELETE FROM Tmp_Clr_PricingStation;
    IF coalesce(p_station, 0) <> 0 THEN
        INSERT INTO Tmp_Clr_PricingStation (Station) VALUES (p_station);
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SetPricingStation(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SetPricingStation(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SetPricingStation IS
    'Narrows this connection''s pricing run to one station''s product receipts (0: none). Called by the product receipt run (Trd_Clr_CalculationPrice).';
