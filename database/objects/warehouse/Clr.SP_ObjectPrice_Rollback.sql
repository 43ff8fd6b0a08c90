-- Takes the pricing of one item in one warehouse back from a date: right 1272 for actual pricing, 1312 for
-- standard pricing, and the user's take-back flag on each warehouse taken back; the user and company come
-- from the session, and the item's pricing lock is held. Posted stock-card rows (AdvertNo set) stay. Of the
-- unposted ones from the date, the engines' valuations are deleted with their layer records and those taken
-- from price rows leave the costing (IsPrice 0); openings (kind 1001) stay unless p_return_first. Rows left
-- without stock-card rows go back to confirmed (2), rows at 4 whose rows are all posted to 5, and the
-- headers follow. Rows of other warehouses that took their value from a deleted row are taken back there
-- too, from their own date. A standard item's issues lose their standard price rows of the take-back's kind
-- with their card rows, and a standard take-back is refused while they hold actual prices. Returns the
-- messages (AllMessages). A connection narrowed to a station (Clr.SP_SetPricingStation) takes back only
-- that station's product receipts (Clr.SP_ObjectProductPrice_Rollback).
DROP FUNCTION IF EXISTS Clr.SP_ObjectPrice_Rollback(integer, integer, varchar, boolean, boolean, integer);
CREATE FUNCTION Clr.SP_ObjectPrice_Rollback(p_cellar integer, p_object integer, p_date varchar,
                                            p_return_first boolean, p_actual boolean,
                                            p_company integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_year record;
    v_kind integer := CASE WHEN p_actual THEN 2 ELSE 1 END;
    v_item record;
BEGIN
    PERFORM Clr.SP_RequireRight(CASE WHEN p_actual THEN 1272 ELSE 1312 END);
    v_year := Clr.Fun_PricingYear(v_actor.Company, p_date);
    PERFORM Clr.SP_LockPricing(v_actor.Company, p_object);
    -- A run narrowed to one station takes back only that station's product receipts.
    IF Clr.Fun_PricingStation() > 0 THEN
        RETURN Clr.SP_ObjectProductPrice_Rollback(v_actor.Company, v_actor.UserID, v_year.StartFiscalYear, p_cellar,
                                                  p_object, p_date, Clr.Fun_PricingStation());
    END IF;
    SELECT o.CodeObject, o.NameObject, o.Standard INTO v_item
      FROM Tbl_Clr_DefineObject o WHERE o.Company = v_actor.Company AND o.RecNo = p_object;
    IF v_item.Standard = 1 THEN
        -- A standard item's issues priced at actual rates are not taken back by a standard take-back.
        IF EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject x
                    WHERE x.Company = v_actor.Company AND x.RNObject = p_object AND x.RNCellar = p_cellar
                      AND x.IndexKind > v_kind AND x.RefPrice IS NOT NULL
                      AND (x.IndexDocument IN (1004, 1005) OR x.IndexDocument BETWEEN 1081 AND 1160)
                      AND x.DocumentDate COLLATE "C" >= p_date COLLATE "C") THEN
            RETURN E'\r\n' || ' کالای ' || v_item.CodeObject || ' (' || v_item.NameObject || ')'
                   || ' در اسناد 1004و1005 قیمت واقعی گرفته است و قابل برگشت از قیمت گذاری استاندارد نیست.';
        END IF;
        -- Its issues' standard prices of the take-back's kind go with their card rows, so that pricing again
        -- takes the rates as they are then; posted ones stay.
        PERFORM Clr.SP_RequirePricingCellar(p_cellar, 'Del_Pricing');
        PERFORM Main.SP_SwitchRule('Clr.PricingState', true);
        WITH gone AS (
            DELETE FROM Tbl_Clr_CardexObject x
             WHERE x.Company = v_actor.Company AND x.RNObject = p_object AND x.RNCellar = p_cellar
               AND x.IndexKind >= v_kind AND x.RefPrice IS NOT NULL AND coalesce(x.AdvertNo, 0) = 0
               AND (x.IndexDocument IN (1004, 1005) OR x.IndexDocument BETWEEN 1081 AND 1160)
               AND x.DocumentDate COLLATE "C" >= p_date COLLATE "C"
               -- (only what the standard pricing wrote: prices typed by hand stay)
               AND EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument d
                             JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
                            WHERE d.Company = x.Company AND d.DRecNo = x.RefDRecNo AND h.AutoPrice = 1)
            RETURNING x.RefPrice)
        DELETE FROM Tbl_Clr_DetailPrice p
         WHERE p.Company = v_actor.Company AND p.RecNo IN (SELECT gone.RefPrice FROM gone)
           AND NOT EXISTS (SELECT 1 FROM Tbl_Clr_CardexObject x
                            WHERE x.Company = p.Company AND x.RefPrice = p.RecNo AND coalesce(x.AdvertNo, 0) > 0);
        PERFORM Main.SP_SwitchRule('Clr.PricingState', false);
    END IF;
    PERFORM Clr.SP_RollbackItem(v_actor.Company, v_actor.UserID, v_year.StartFiscalYear, p_cellar, p_object, p_date,
                                p_return_first, '{}');
    RETURN '';
END $$;
REVOKE ALL ON FUNCTION Clr.SP_ObjectPrice_Rollback(integer, integer, varchar, boolean, boolean, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_ObjectPrice_Rollback(integer, integer, varchar, boolean, boolean, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_ObjectPrice_Rollback IS
    'Takes the pricing of an item in a warehouse back from a date. Called by the pricing run (PricingRun).';
