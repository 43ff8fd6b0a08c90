-- A person's personnel-file values that lead to decrees as they stand at a date: for every form of the
-- person its latest record at the date (greatest base date not after it, then greatest RecGroup), the values
-- of its decree items that lead to a decree, each with the record's base date, its key (MainData: a coding's
-- cCode, else the trimmed text) and the value shown (a coding's title, a catalogue row's title, else the
-- text). Read as the caller: row security keeps it to the session's company.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FiatFileValues(p_company integer, p_person varchar, p_date varchar)
RETURNS TABLE (BehoofCode integer, BaseDate varchar, FarsiBehoof varchar, MainData text, Val text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH latest AS (
        SELECT DISTINCT ON (b.RefForm) b.RefForm, b.RecGroup, btrim(b.Data) AS BaseDate
          FROM Main.Tbl_FormsObjectData b
          JOIN Main.Tbl_SystemManager s ON s.Company = b.Company AND s.FeeBaseDate = b.RefBehoof
         WHERE b.Company = p_company AND b.RefRecNo = p_person
           AND btrim(b.Data) ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' AND btrim(b.Data) <= p_date
         ORDER BY b.RefForm, btrim(b.Data) DESC, b.RecGroup DESC)
    SELECT m.BehoofCode, l.BaseDate::varchar, m.FarsiBehoof,
           CASE WHEN k.coded THEN c.cCode::text ELSE btrim(v.Data) END,
           CASE WHEN k.coded THEN c.cTitle::text
                WHEN k.catalogue THEN coalesce(dbo.Fun_Fee_CatalogTitle(p_company, m.LinkedCodingTable,
                                                                        btrim(v.Data)), btrim(v.Data))
                ELSE btrim(v.Data) END
      FROM latest l
      JOIN Main.Tbl_FormsObjectData v ON v.Company = p_company AND v.RecGroup = l.RecGroup
      JOIN Main.Tbl_FormItems i ON i.Company = v.Company AND i.RefForm = v.RefForm AND i.RefBehoof = v.RefBehoof
                               AND i.fLeadToFiat = 1
      JOIN Tbl_Fee_BehoofMaster m ON m.Company = v.Company AND m.BehoofCode = v.RefBehoof AND m.BehoofTypeIndex = 0
      CROSS JOIN LATERAL (SELECT m.INTypeIndex = 7 AND m.LinkedCodingTable > 100000 AS coded,
                                 m.INTypeIndex = 7 AND m.LinkedCodingTable BETWEEN 1 AND 100000 AS catalogue) k
      LEFT JOIN Main.Tbl_Codings c ON k.coded AND c.Company = p_company AND btrim(v.Data) ~ '^[0-9]{1,9}$'
                                  AND c.ID = btrim(v.Data)::integer
     ORDER BY l.BaseDate, m.BehoofCode
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_FiatFileValues(integer, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_FiatFileValues(integer, varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_FiatFileValues IS
    'A person''s personnel-file values that lead to decrees at a date, with their keys and shown values. Read by dbo.Fun_Fee_FiatModification and dbo.Fun_Fee_PersonelScores.';
