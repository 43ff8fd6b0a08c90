-- The base kinds a production order may stand on, in the order of the setting of kind 4001 (its IndexBase,
-- a comma list such as "1000,4003"), each with its name: the kind's own name in the settings, else the
-- name of a sale form of that kind. No document base (1000) comes first whatever the setting gives; a
-- setting that lists no kind offers no base and the production programmes (4003).
CREATE OR REPLACE FUNCTION dbo.Fun_Por_OrderBases(p_company integer)
RETURNS TABLE (IndexBase integer, NameBase text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH listed AS (
        SELECT k.code::integer AS code, min(k.n) AS n
          FROM Tbl_Clr_SetupDocuments s,
               unnest(string_to_array(regexp_replace(coalesce(s.IndexBase, ''), '\s', '', 'g'), ','))
                   WITH ORDINALITY AS k (code, n)
         WHERE s.Company = p_company AND s.IndexKind = 4001 AND k.code ~ '^[0-9]{1,9}$'
         GROUP BY k.code::integer),
    chosen AS (
        SELECT 1000 AS code, 0::bigint AS n
        UNION ALL SELECT l.code, l.n FROM listed l WHERE l.code <> 1000
        UNION ALL SELECT 4003, 1 WHERE NOT EXISTS (SELECT 1 FROM listed l WHERE l.code <> 1000))
    SELECT c.code, coalesce(nullif(btrim(s.NameKind), ''),
                            (SELECT f.FormName FROM Sal.Tbl_DefineForm f WHERE f.Company = p_company
                                AND f.IndexKind = c.code ORDER BY f.RecNo LIMIT 1),
                            CASE c.code WHEN 1000 THEN 'بدون مبنا' WHEN 4003 THEN 'برنامه تولید' END,
                            c.code::text)::text
      FROM chosen c
      LEFT JOIN Tbl_Clr_SetupDocuments s ON s.Company = p_company AND s.IndexKind = c.code
     ORDER BY c.n
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_OrderBases(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Por_OrderBases(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Por_OrderBases IS
    'The base kinds of a production order with their names. Called by the production order window (TForm_Por_ProductionRequest) and SP_Por_SaveRequest.';
