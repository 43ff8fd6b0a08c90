-- Deletes a temporary declaration of the session's company with its rows and their master items, under
-- right 3181. The state triggers refuse one a sale row uses or later sales or declarations hold.
CREATE OR REPLACE FUNCTION Sal.SP_DeleteSalePrice(p_recno integer, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    PERFORM Clr.SP_RequireRight(3181);
    -- the later-use lock before the declaration's row, in the order the status steps take them
    PERFORM Sal.SP_LockSalePriceItems(v_actor.Company);
    PERFORM 1 FROM Sal.Tbl_HeadSalePrice h WHERE h.Company = v_actor.Company AND h.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'اعلامیه قیمت یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    DELETE FROM Sal.Tbl_HeadSalePrice h WHERE h.Company = v_actor.Company AND h.RecNo = p_recno;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_DeleteSalePrice(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_DeleteSalePrice(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_DeleteSalePrice IS
    'Deletes a temporary price declaration with its rows. Called by the declaration window.';
