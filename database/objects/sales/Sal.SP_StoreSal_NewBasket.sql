-- The number of a new goods basket of the session's company: the company's counter taken and advanced in one
-- statement (its row made at the first basket), so two users starting a basket at once get two numbers. A
-- number is used up whether or not the basket gets a row. Right 3179.
CREATE OR REPLACE FUNCTION Sal.SP_StoreSal_NewBasket(p_company integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_number integer;
BEGIN
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(3179) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    INSERT INTO Sal.Tbl_StoreSal_Basket_PK AS k (Company, pk) VALUES (v_company, 1)
    ON CONFLICT (Company) DO UPDATE SET pk = k.pk + 1
    RETURNING k.pk INTO v_number;
    RETURN v_number;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_StoreSal_NewBasket(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_StoreSal_NewBasket(integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_StoreSal_NewBasket IS
    'Gives out the next goods basket number of the company in one statement. Called by BasketData::fNewBasket.';
