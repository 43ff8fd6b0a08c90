-- Sets the pricing method (1 moving average, 2 FIFO, 3 specific identification) and the standard flag of
-- items, right 1048, in the session's company. An item of the asset inventory kind, or one with a priced
-- issue in the stock card, may not change: when any of the items may not, nothing is written and their lines
-- are returned in the order given (empty when all were written).
DROP FUNCTION IF EXISTS Clr.SP_SetStylePrice(integer[], integer, integer, integer);
CREATE FUNCTION Clr.SP_SetStylePrice(p_objects integer[], p_style integer, p_standard integer,
                                     p_company integer DEFAULT NULL)
RETURNS text[] LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_lines text[];
BEGIN
    PERFORM Clr.SP_RequireRight(1048);
    IF coalesce(p_style, 0) NOT IN (1, 2, 3) THEN
        RAISE EXCEPTION 'لطفا روش قیمت گذاری را وارد نمایید' USING ERRCODE = 'check_violation';
    END IF;
    SELECT Clr.Fun_StylePriceBlocks(p_objects, v_actor.Company) INTO v_lines;
    IF cardinality(v_lines) > 0 THEN
        RETURN v_lines;
    END IF;
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_clr_defineobject', true);
    UPDATE Tbl_Clr_DefineObject o SET StylePrice = p_style, Standard = CASE WHEN p_standard = 1 THEN 1 ELSE 0 END
     WHERE o.Company = v_actor.Company AND o.RecNo = ANY (p_objects);
    PERFORM Main.SP_SwitchRule('TableRights.dbo.tbl_clr_defineobject', false);
    RETURN '{}';
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SetStylePrice(integer[], integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SetStylePrice(integer[], integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SetStylePrice IS
    'Sets the pricing method and standard flag of items unless one may not change. Called by TForm_Clr_StylePrice.';
