-- A running score over a person's records of a form: the person's values of an item in the records dated
-- (FeeBaseDate) on or before a date, other than the record being edited, grouped by the record's
-- personnel-file coding (the form's coding item of kind 7 among the file items, BehoofTypeIndex 3) other
-- than the coding chosen in the record being entered; a group whose values sum to exactly 1 counts one.
-- The values are whole numbers, except item 254's, where 1 counts +1 and 0 counts -1; on a form with an
-- indicator item a record whose indicator is not ticked counts 0. Read as the caller.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FormAggregateCount(p_company integer, p_person varchar, p_form integer,
                                                          p_behoof integer, p_date varchar, p_record integer,
                                                          p_coding varchar)
RETURNS integer LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH coding AS (
        -- the first such item in the form's order, as the page takes it
        SELECT (SELECT i.RefBehoof FROM Main.Tbl_FormItems i
                  JOIN Tbl_Fee_BehoofMaster m ON m.Company = i.Company AND m.BehoofCode = i.RefBehoof
                 WHERE i.Company = p_company AND i.RefForm = p_form AND m.INTypeIndex = 7
                   AND m.BehoofTypeIndex = 3
                 ORDER BY i.fOrder, i.ID LIMIT 1) AS Item,
               (SELECT i.RefBehoof FROM Main.Tbl_FormItems i
                 WHERE i.Company = p_company AND i.RefForm = p_form AND i.fIndicator = 1
                 ORDER BY i.fOrder, i.ID LIMIT 1) AS Indicator),
    rows AS (
        SELECT g.Data AS Grp,
               CASE WHEN c.Indicator IS NOT NULL AND btrim(coalesce((
                         SELECT t.Data FROM Main.Tbl_FormsObjectData t WHERE t.Company = v.Company
                            AND t.RecGroup = v.RecGroup AND t.RefBehoof = c.Indicator), '')) <> '1' THEN 0
                    WHEN p_behoof = 254 THEN CASE btrim(v.Data) WHEN '1' THEN 1 WHEN '0' THEN -1 ELSE 0 END
                    WHEN btrim(v.Data) ~ '^-?[0-9]{1,15}$' THEN btrim(v.Data)::bigint ELSE 0 END AS Value
          FROM Main.Tbl_FormsObjectData v
          JOIN Main.Tbl_SystemManager s ON s.Company = v.Company
          JOIN Main.Tbl_FormsObjectData b ON b.Company = v.Company AND b.RecGroup = v.RecGroup
                                         AND b.RefBehoof = s.FeeBaseDate
          CROSS JOIN coding c
          LEFT JOIN Main.Tbl_FormsObjectData g ON g.Company = v.Company AND g.RecGroup = v.RecGroup
                                              AND g.RefBehoof = c.Item
         WHERE v.Company = p_company AND v.RefForm = p_form AND v.RefRecNo = p_person AND v.RefBehoof = p_behoof
           AND v.RecGroup IS DISTINCT FROM p_record
           AND btrim(b.Data) ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' AND btrim(b.Data) <= p_date
           AND (c.Item IS NULL OR nullif(btrim(p_coding), '') IS NULL
                OR btrim(g.Data) IS DISTINCT FROM btrim(p_coding)))
    SELECT count(*)::integer FROM (SELECT 1 FROM rows GROUP BY btrim(Grp) HAVING sum(Value) = 1) x
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_FormAggregateCount(integer, varchar, integer, integer, varchar, integer, varchar)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_FormAggregateCount(integer, varchar, integer, integer, varchar, integer,
                                                         varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_FormAggregateCount IS
    'A person''s running score over a form''s records by their coding groups. Read by the personnel forms page.';
