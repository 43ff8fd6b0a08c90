-- Resolves imported voucher lines given by codes into the keys the voucher save takes, and gives each line
-- its status: 0 right, 1 no Moein, 2 unknown Moein, 3 unknown detail account, 4 unknown cost centre,
-- 5 unknown project, 6 detail account the Moein does not take (or misses), 7 cost centre likewise,
-- 8 project likewise, 9 currency likewise or unknown, 10 unknown detail group, 11 detail account outside
-- its group. p_lines: a jsonb array of objects with CodeMoein, CodeFormal, StateFormal (0: any kind),
-- CodeCostCenter, CodeProject, CodeValuta, RNGroupFormal, RNGroupCostFormal, RNGroupProjectFormal; the other
-- keys are passed on. "Line" is the object with the keys added, as dbo.Fun_Acc_VoucherLines reads it.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_CheckMFCP(p_company integer, p_lines jsonb)
RETURNS TABLE ("Ordinal" bigint, "Status" integer, "Line" jsonb)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    WITH x AS (
        SELECT e.n, e.v, nullif(trim(e.v->>'CodeMoein'), '') AS cm, nullif(trim(e.v->>'CodeFormal'), '') AS cf,
               coalesce((e.v->>'StateFormal')::integer, 0) AS sf,
               nullif(trim(e.v->>'CodeCostCenter'), '') AS cc, nullif(trim(e.v->>'CodeProject'), '') AS cp,
               nullif(trim(e.v->>'CodeValuta'), '') AS cv, (e.v->>'RNGroupFormal')::integer AS gf
          FROM jsonb_array_elements(p_lines) WITH ORDINALITY AS e(v, n)
    ), r AS (
        SELECT x.*, m.RecNo AS rm, coalesce(m.Formal, '') AS formal,
               (SELECT f.RecNo FROM View_Acc_ListFormal f
                 WHERE f.Company = p_company AND f.CodeFormal = x.cf AND f.StateFormal NOT IN (4, 5, 8)
                   AND (x.sf = 0 OR f.StateFormal = x.sf)
                 ORDER BY f.StateFormal LIMIT 1) AS rf,
               (SELECT f.StateFormal FROM View_Acc_ListFormal f
                 WHERE f.Company = p_company AND f.CodeFormal = x.cf AND f.StateFormal NOT IN (4, 5, 8)
                   AND (x.sf = 0 OR f.StateFormal = x.sf)
                 ORDER BY f.StateFormal LIMIT 1) AS kf,
               (SELECT f.RNGroupFormal FROM View_Acc_ListFormal f
                 WHERE f.Company = p_company AND f.CodeFormal = x.cf AND f.StateFormal NOT IN (4, 5, 8)
                   AND (x.sf = 0 OR f.StateFormal = x.sf)
                 ORDER BY f.StateFormal LIMIT 1) AS groupf,
               (SELECT c.RecNo FROM Tbl_Acc_DefineCostCenter c
                 WHERE c.Company = p_company AND c.CodeCostCenter = x.cc LIMIT 1) AS rc,
               (SELECT p.RecNo FROM Tbl_Acc_DefineProject p
                 WHERE p.Company = p_company AND p.CodeProject = x.cp LIMIT 1) AS rp,
               (SELECT f.RecNo FROM View_Acc_ListFormal f
                 WHERE f.Company = p_company AND f.CodeFormal = x.cv AND f.StateFormal = 8 LIMIT 1) AS rv
          FROM x
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = p_company AND m.CodeMoein = x.cm
    )
    SELECT r.n,
           CASE WHEN r.cm IS NULL THEN 1
                WHEN r.rm IS NULL THEN 2
                WHEN r.cf IS NOT NULL AND r.rf IS NULL THEN 3
                WHEN r.cc IS NOT NULL AND r.rc IS NULL THEN 4
                WHEN r.cp IS NOT NULL AND r.rp IS NULL THEN 5
                WHEN (r.rf IS NOT NULL) <> (r.formal ~ '\{(1|2|3|6|7|9|10|11|12|13)\}')
                  OR (r.rf IS NOT NULL AND position('{' || r.kf || '}' IN r.formal) = 0) THEN 6
                WHEN (r.rc IS NOT NULL) <> (position('{4}' IN r.formal) > 0) THEN 7
                WHEN (r.rp IS NOT NULL) <> (position('{5}' IN r.formal) > 0) THEN 8
                WHEN (r.cv IS NOT NULL AND r.rv IS NULL)
                  OR (r.rv IS NOT NULL AND position('{8}' IN r.formal) = 0) THEN 9
                WHEN r.gf IS NOT NULL
                 AND NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineGroupFormal g
                                  WHERE g.Company = p_company AND g.RecNo = r.gf) THEN 10
                WHEN r.gf IS NOT NULL AND r.groupf IS DISTINCT FROM r.gf THEN 11
                ELSE 0 END,
           r.v || jsonb_strip_nulls(jsonb_build_object(
               'RNMoein', r.rm, 'StateFormal', r.kf, 'RNCostcenter', r.rc, 'RNProject', r.rp, 'RNValuta', r.rv,
               CASE r.kf WHEN 1 THEN 'RNOther' WHEN 2 THEN 'RNPersona' WHEN 3 THEN 'RNCompany'
                         WHEN 6 THEN 'RNCredibility' WHEN 7 THEN 'RNAccountBank' WHEN 9 THEN 'RNCellar'
                         WHEN 10 THEN 'RNAsset' WHEN 11 THEN 'RNCash' WHEN 12 THEN 'RNSaleGroupObject'
                         WHEN 13 THEN 'RNSaleGroupCustomer' ELSE 'RNNone' END, r.rf,
               'RNGroupFormal', coalesce(r.gf, r.groupf)))
      FROM r
     ORDER BY r.n;
END
$$;

COMMENT ON FUNCTION dbo.Fun_Acc_CheckMFCP(integer, jsonb) IS
    'Keys and status of imported voucher lines given by codes; used by the Excel and file voucher imports.';
