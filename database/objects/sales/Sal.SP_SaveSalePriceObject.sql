-- The master items of a stored row of a stored declaration of the session's company, written at once (right
-- 3117): p_add items linked (those already linked are passed over), then p_remove links (their keys) of
-- that row deleted. What the links may become is held by Sal.Trg_DetailSalePrice_Object_State. p_version:
-- the version of the row's items ('sal.priceitems') its window read; items changed since are refused
-- (SQLSTATE TV001). Returns the number of links the row then has.
DROP FUNCTION IF EXISTS Sal.SP_SaveSalePriceObject(integer, integer[], integer[], integer);
CREATE OR REPLACE FUNCTION Sal.SP_SaveSalePriceObject(p_drecno integer, p_add integer[], p_remove integer[],
                                                      p_company integer DEFAULT NULL,
                                                      p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
    v_new integer[];
    v_first integer;
    v_count integer;
BEGIN
    PERFORM Clr.SP_RequireRight(3117);
    IF NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailSalePrice d WHERE d.Company = v_actor.Company AND d.DRecNo = p_drecno) THEN
        RAISE EXCEPTION 'ردیف اعلامیه قیمت یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('sal.priceitems', v_actor.Company, ARRAY[p_drecno::text], p_version);
    SELECT array_agg(DISTINCT a.o ORDER BY a.o) INTO v_new
      FROM unnest(coalesce(p_add, '{}')) a(o)
     WHERE NOT EXISTS (SELECT 1 FROM Sal.Tbl_DetailSalePrice_Object l
                        WHERE l.Company = v_actor.Company AND l.RefDRecNo = p_drecno AND l.RNObject = a.o);
    IF cardinality(v_new) > 0 THEN
        v_first := Main.Fun_TakeKeys(v_actor.Company, 'Sal', 'Tbl_DetailSalePrice_Object', cardinality(v_new));
        INSERT INTO Sal.Tbl_DetailSalePrice_Object (RecNo, Company, RefDRecNo, RNObject)
        SELECT v_first + n.i - 1, v_actor.Company, p_drecno, n.o
          FROM unnest(v_new) WITH ORDINALITY AS n(o, i);
    END IF;
    DELETE FROM Sal.Tbl_DetailSalePrice_Object l
     WHERE l.Company = v_actor.Company AND l.RefDRecNo = p_drecno AND l.RecNo = ANY (coalesce(p_remove, '{}'));
    SELECT count(*)::integer INTO v_count FROM Sal.Tbl_DetailSalePrice_Object l
     WHERE l.Company = v_actor.Company AND l.RefDRecNo = p_drecno;
    RETURN v_count;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveSalePriceObject(integer, integer[], integer[], integer, bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveSalePriceObject(integer, integer[], integer[], integer, bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveSalePriceObject IS
    'Adds and removes master items of a stored price declaration row at once. Called by the declaration window''s master-item panel.';
