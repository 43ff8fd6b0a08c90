-- Why the pricing window may not start entering or changing a price of kind p_kind of a document row (p_price
-- the price row shown, 0 for a new one), empty when it may: the same checks as the save's, under the kind's
-- pricing right, so that the user is told before typing.
CREATE OR REPLACE FUNCTION Clr.Fun_PriceEditRefusal(p_drecno integer, p_kind integer, p_price integer,
                                                    p_company integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_row record;
BEGIN
    v_row := Clr.Fun_LockedPriceRow(v_actor.Company, v_actor.UserID, p_drecno);
    BEGIN
        PERFORM Clr.SP_CheckPriceEntry(v_actor.Company, v_row.Head, v_row.IndexDocument, v_row.RNObject, v_row.StylePrice,
                                       p_drecno, p_kind, coalesce(p_price, 0));
    EXCEPTION WHEN check_violation OR no_data_found THEN
        RETURN SQLERRM;
    END;
    RETURN '';
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PriceEditRefusal(integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_PriceEditRefusal(integer, integer, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_PriceEditRefusal IS
    'Why a price may not be entered or changed now, empty when it may. Called by PriceData::fEditRefusal (TForm_Clr_Price).';
