-- The personnel-file changes that call for a person's next decree: for every form of the person its latest
-- record at the date (greatest base date not after it, then greatest RecGroup), the values of the decree
-- items that lead to a decree, each with its base date and the value shown (a coding's title, a catalogue
-- row's title, else the text). Without p_all only those that differ from the value of the person's latest
-- draft (a coding by its cCode, anything else as its trimmed text; a draft without the item counts as
-- empty). Read as the caller: row security keeps it to the session's company.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FiatModification(p_company integer, p_person varchar, p_date varchar,
                                                        p_all boolean)
RETURNS TABLE (BehoofCode integer, BaseDate varchar, FarsiBehoof varchar, Val text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH latest AS (
        SELECT DISTINCT ON (b.RefForm) b.RefForm, b.RecGroup, btrim(b.Data) AS BaseDate
          FROM Main.Tbl_FormsObjectData b
          JOIN Main.Tbl_SystemManager s ON s.Company = b.Company AND s.FeeBaseDate = b.RefBehoof
         WHERE b.Company = p_company AND b.RefRecNo = p_person
           AND btrim(b.Data) ~ '^[0-9]{4}/[0-9]{2}/[0-9]{2}$' AND btrim(b.Data) <= p_date
         ORDER BY b.RefForm, btrim(b.Data) DESC, b.RecGroup DESC),
    draft AS (
        SELECT t.FiatCode FROM Tbl_Fee_TempFiatMaster t
         WHERE t.Company = p_company AND t.PersonelCode = p_person
         ORDER BY t.FiatCode DESC, t.ExecuteDate DESC LIMIT 1)
    SELECT m.BehoofCode, l.BaseDate::varchar, m.FarsiBehoof,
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
      LEFT JOIN draft ON true
      LEFT JOIN Tbl_Fee_TempFiatDetail d ON d.Company = p_company AND d.PersonelCode = p_person
                                        AND d.FiatCode = draft.FiatCode AND d.BehoofCode = m.BehoofCode
     WHERE p_all OR coalesce(CASE WHEN k.coded THEN c.cCode::text ELSE btrim(v.Data) END, '')
                    IS DISTINCT FROM coalesce(btrim(d.FiatValue), '')
     ORDER BY l.BaseDate, m.BehoofCode
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_FiatModification(integer, varchar, varchar, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_FiatModification(integer, varchar, varchar, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_FiatModification IS
    'A person''s personnel-file changes waiting for a decree (against the latest draft). Read by the draft list.';
