-- The personnel-file values a decree print shows, by the print's items (Tbl_Fee_FiatPrintItems): an item of
-- form 0 from the decree's own information rows, any other from the person's form record in force at the
-- decree's execution date; a coded value shown by its coding's (or catalogue row's) title. One object,
-- name to text; an item without a value is left out. Read as the caller.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PrintFiatPerson(p_company integer, p_draft boolean, p_person varchar,
                                                       p_fiat integer, p_date varchar)
RETURNS jsonb LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(jsonb_object_agg(v.Name, v.Shown) FILTER (WHERE v.Shown IS NOT NULL), '{}'::jsonb)
      FROM (SELECT p.Name,
                   CASE WHEN m.INTypeIndex = 7 AND m.LinkedCodingTable > 100000 THEN
                            coalesce((SELECT c.cTitle::text FROM Main.Tbl_Codings c WHERE c.Company = p_company
                                         AND c.cType = m.LinkedCodingTable AND CASE WHEN p.RefForm = 0
                                             THEN c.cCode::text = r.Raw ELSE c.ID::text = r.Raw END
                                       LIMIT 1), r.Raw)
                        WHEN m.INTypeIndex = 7 AND m.LinkedCodingTable BETWEEN 1 AND 100000 THEN
                            coalesce(dbo.Fun_Fee_CatalogTitle(p_company, m.LinkedCodingTable, r.Raw), r.Raw)
                        ELSE r.Raw END AS Shown
              FROM Tbl_Fee_FiatPrintItems p
              LEFT JOIN Tbl_Fee_BehoofMaster m ON m.Company = p_company AND m.BehoofCode = p.RefBehoof
              CROSS JOIN LATERAL (
                  SELECT nullif(btrim(CASE WHEN p.RefForm <> 0 THEN
                                               dbo.Fun_Fee_FormValueAt(p_company, p_person, p.RefForm,
                                                                       p.RefBehoof, p_date)
                                           WHEN p_draft THEN
                                               (SELECT d.FiatValue FROM Tbl_Fee_TempFiatDetail d
                                                 WHERE d.Company = p_company AND d.PersonelCode = p_person
                                                   AND d.FiatCode = p_fiat AND d.BehoofCode = p.RefBehoof)
                                           ELSE (SELECT d.FiatValue FROM Tbl_Fee_FiatDetail d
                                                  WHERE d.Company = p_company AND d.PersonelCode = p_person
                                                    AND d.FiatCode = p_fiat AND d.BehoofCode = p.RefBehoof)
                                      END), '') AS Raw) r) v
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PrintFiatPerson(integer, boolean, varchar, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PrintFiatPerson(integer, boolean, varchar, integer, varchar)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PrintFiatPerson IS
    'A decree print''s personnel-file values by the print''s items. Read by the decree, contract and group prints.';
