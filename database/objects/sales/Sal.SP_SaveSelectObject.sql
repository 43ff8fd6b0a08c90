-- Makes the items of a sale account group exactly p_objects (keys of the group's kind) under right 3128, in
-- the caller's transaction. The group is held FOR SHARE, so its code, title and kind cannot change at the
-- same moment; an item of another group is refused with its code (two saves taking one item at once: the
-- items' unique index refuses the second). p_version: the version of the group's items ('sal.groupitems')
-- its window read; items saved since are refused (SQLSTATE TV001).
DROP FUNCTION IF EXISTS Sal.SP_SaveSelectObject(integer, integer, integer, integer[]);
CREATE OR REPLACE FUNCTION Sal.SP_SaveSelectObject(p_company integer, p_group integer, p_kind integer,
                                                   p_objects integer[], p_version bigint DEFAULT NULL)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_district integer;
    v_objects integer[];
    v_code text;
    v_first integer;
    v_count integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    PERFORM Main.Fun_RequireRight(p_company, 3128);
    SELECT g.IndexDistrictSale INTO v_district FROM Tbl_GroupAccount g
     WHERE g.Company = p_company AND g.RecNo = p_group FOR SHARE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'گروه حساب انتخابی وجود ندارد.' USING ERRCODE = 'no_data_found';
    END IF;
    PERFORM Main.SP_CheckRecordVersion('sal.groupitems', p_company, ARRAY[p_group::text], p_version);
    IF p_kind IS DISTINCT FROM v_district THEN
        RAISE EXCEPTION 'حوزه فروش گروه حساب تغییر کرده است.' USING ERRCODE = 'check_violation';
    END IF;
    SELECT coalesce(array_agg(DISTINCT o), '{}') INTO v_objects FROM unnest(p_objects) o WHERE o IS NOT NULL;
    -- The items given stay while this transaction runs (their deletes ask who holds them).
    IF v_district = 1 THEN
        PERFORM 1 FROM dbo.Tbl_Clr_DefineObject o WHERE o.Company = p_company AND o.RecNo = ANY (v_objects)
            FOR KEY SHARE;
    ELSIF v_district = 2 THEN
        PERFORM 1 FROM Sal.Tbl_DefineService o WHERE o.Company = p_company AND o.RecNo = ANY (v_objects)
            FOR KEY SHARE;
    ELSE
        PERFORM 1 FROM dbo.Tbl_Ass_DetailAsset o WHERE o.Company = p_company AND o.DRecNo = ANY (v_objects)
            FOR KEY SHARE;
    END IF;
    SELECT o::text INTO v_code FROM unnest(v_objects) o
     WHERE NOT EXISTS (SELECT 1 FROM Sal.Fun_SaleItems(p_company, v_district) i WHERE i.RecNo = o) LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'قلم % در این حوزه فروش وجود ندارد.', v_code USING ERRCODE = 'foreign_key_violation';
    END IF;
    SELECT i.CodeObject INTO v_code FROM Sal.Fun_SaleItems(p_company, v_district) i
     WHERE i.RecNo = ANY (v_objects) AND i.RefGroup <> p_group LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'قلم % به گروه حساب دیگری تخصیص داده شده است.', v_code USING ERRCODE = 'unique_violation';
    END IF;
    DELETE FROM Sal.Tbl_SelectObject s
     WHERE s.Company = p_company AND s.RefGroup = p_group AND NOT s.RefObject = ANY (v_objects);
    SELECT array_agg(o ORDER BY o) INTO v_objects FROM unnest(v_objects) o
     WHERE NOT EXISTS (SELECT 1 FROM Tbl_SelectObject s WHERE s.Company = p_company AND s.RefGroup = p_group
                          AND s.RefObject = o);
    v_count := coalesce(cardinality(v_objects), 0);
    IF v_count > 0 THEN
        v_first := Main.Fun_TakeKeys(p_company, 'Sal', 'Tbl_SelectObject', v_count);
        BEGIN
            INSERT INTO Sal.Tbl_SelectObject (RecNo, Company, RefGroup, RefObject, KindOfService)
            SELECT v_first + (n.i - 1)::integer, p_company, p_group, n.o, v_district
              FROM unnest(v_objects) WITH ORDINALITY n (o, i);
        EXCEPTION WHEN unique_violation THEN
            RAISE EXCEPTION 'قلمی از این گروه هم اکنون به گروه حساب دیگری تخصیص داده شد.'
                USING ERRCODE = 'unique_violation';
        END;
    END IF;
    RETURN (SELECT count(*)::integer FROM Tbl_SelectObject s WHERE s.Company = p_company AND s.RefGroup = p_group);
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveSelectObject(integer, integer, integer, integer[], bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveSelectObject(integer, integer, integer, integer[], bigint) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveSelectObject IS
    'Replaces the items of a sale account group under right 3128; returns how many it holds. Called by the items of a sale account group window.';
