-- The last pricing of a document row's item in the document's warehouse (Clr.Fun_LastPricingDate), for the
-- pricing window's date preset and messages; empty for a row of another company or none.
CREATE OR REPLACE FUNCTION Clr.Fun_PriceLastDate(p_drecno integer, p_company integer DEFAULT NULL)
RETURNS text LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := (Clr.Fun_Actor(p_company)).Company;
    v_row record;
BEGIN
    SELECT d.RefRecNo, d.RNObject INTO v_row FROM Tbl_Clr_DetailDocument d
     WHERE d.Company = v_company AND d.DRecNo = p_drecno;
    IF NOT FOUND THEN
        RETURN '';
    END IF;
    RETURN Clr.Fun_LastPricingDate(v_company, v_row.RNObject, v_row.RefRecNo);
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_PriceLastDate(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_PriceLastDate(integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_PriceLastDate IS
    'The last pricing date of a document row''s item. Called by TForm_Clr_Price.';
