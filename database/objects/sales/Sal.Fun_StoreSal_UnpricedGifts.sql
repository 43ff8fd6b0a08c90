-- The gifts an older shop sale's quantity factors would give with no price to store them at (the same
-- arguments as Sal.SP_StoreSal_SaveQtyAvamel_Post), each with its sold row's Radif, factor, item and name,
-- so that the window asks their prices before it stores. Right 3390; the session's company.
CREATE OR REPLACE FUNCTION Sal.Fun_StoreSal_UnpricedGifts(p_recno integer, p_belong integer DEFAULT NULL,
                                                         p_drop boolean DEFAULT false, p_company integer DEFAULT NULL,
                                                         p_rates jsonb DEFAULT '[]')
RETURNS TABLE (Sold integer, Belong integer, Gift integer, Name varchar)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    IF v_actor.UserID <> 0 AND NOT Main.Fun_HasRight(3390) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY
    SELECT (l->>'rowkey')::integer, (l->>'refbelong')::integer, (l->>'refobject')::integer,
           coalesce((SELECT o.NameObject FROM Tbl_Clr_DefineObject o
                      WHERE (l->>'kindofservice')::integer = 1 AND o.Company = v_actor.Company
                        AND o.RecNo = (l->>'refobject')::integer),
                    (SELECT v.ServiceName FROM Sal.Tbl_DefineService v
                      WHERE (l->>'kindofservice')::integer = 2 AND v.Company = v_actor.Company
                        AND v.RecNo = (l->>'refobject')::integer))::varchar
      FROM jsonb_array_elements(Sal.Fun_StoreSal_GiftLines(v_actor.Company, p_recno, p_belong, p_drop, p_rates)) l
     WHERE l->'rategift' = 'null'::jsonb AND coalesce((l->>'qty')::numeric, 0) > 0
     ORDER BY 1, 2, 3;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_StoreSal_UnpricedGifts(integer, integer, boolean, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_StoreSal_UnpricedGifts(integer, integer, boolean, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_StoreSal_UnpricedGifts IS
    'The gifts of an older shop sale''s quantity factors that have no price yet. Called by the sale''s quantity factor window.';
