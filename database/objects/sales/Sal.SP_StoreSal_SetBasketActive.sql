-- Marks a goods basket of the session's company active (1) or not (0); a basket not stored yet changes
-- nothing. Right 3179. p_version: the basket's version (sal.basket) as its window read it.
DROP FUNCTION IF EXISTS Sal.SP_StoreSal_SetBasketActive(integer, integer, integer);
CREATE OR REPLACE FUNCTION Sal.SP_StoreSal_SetBasketActive(p_company integer, p_basket integer, p_active integer,
                                                           p_version bigint DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(3179) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM 1 FROM Sal.Tbl_StoreSal_Basket b WHERE b.Company = v_company AND b.RecNo = p_basket FOR UPDATE;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    PERFORM Main.SP_CheckRecordVersion('sal.basket', v_company, ARRAY[p_basket::text], p_version);
    UPDATE Sal.Tbl_StoreSal_Basket b SET IsActive = CASE WHEN p_active = 1 THEN 1 ELSE 0 END
     WHERE b.Company = v_company AND b.RecNo = p_basket;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_StoreSal_SetBasketActive(integer, integer, integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_StoreSal_SetBasketActive(integer, integer, integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_StoreSal_SetBasketActive IS
    'Marks a goods basket active or inactive. Called by BasketData::pSetActive.';
