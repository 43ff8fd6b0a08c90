-- What a time-card template can map, in its order: the card-reader code ("MachineNo", type 0), every
-- monthly-input item of the company the work record's save takes (type 2 for an hours-and-minutes item,
-- else 1), then every leave kind switched on as daily leave ("D" + its name, type 1) and as hourly leave
-- (its name, type 2), each name once.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_TimeCardCatalog(p_company integer)
RETURNS TABLE (Ord integer, FieldName varchar, Caption varchar, IndexInType integer)
LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT (row_number() OVER (ORDER BY c.g, c.k))::integer, c.f::varchar, c.t::varchar, c.y
      FROM (SELECT 0 AS g, 0::text AS k, 'MachineNo' AS f, 'کد کارت خوان' AS t, 0 AS y
            UNION ALL
            SELECT 1, lpad(m.BehoofCode::text, 10, '0'), 'P' || m.BehoofCode, m.FarsiBehoof,
                   CASE WHEN m.INTypeIndex = 4 THEN 2 ELSE 1 END
              FROM Tbl_Fee_BehoofMaster m
             WHERE m.Company = p_company AND m.BehoofTypeIndex = 2
               AND m.BehoofCode NOT IN (107, 122, 123, 124, 130, 134) AND m.INTypeIndex NOT IN (8, 9, 10, 12)
            UNION ALL
            SELECT DISTINCT ON (v.LatinVacation) 2, v.LatinVacation, 'D' || v.LatinVacation,
                   v.FarsiVacation || ' روزانه', 1
              FROM Tbl_Fee_DefineVacation v WHERE v.Company = p_company AND v.ON_OFF = 1
            UNION ALL
            SELECT DISTINCT ON (v.LatinVacation) 3, v.LatinVacation, v.LatinVacation,
                   v.FarsiVacation || ' ساعتی', 2
              FROM Tbl_Fee_DefineVacation v WHERE v.Company = p_company AND v.ON_OFF = 1) c
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_TimeCardCatalog(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_TimeCardCatalog(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_TimeCardCatalog IS
    'The fields a time-card template can map. Read by dbo.Fun_Fee_TimeCardTemplate and dbo.SP_Fee_SaveTimeCardTemplate.';
