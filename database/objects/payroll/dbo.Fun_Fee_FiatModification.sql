-- The personnel-file changes that call for a person's next decree: the person's file values that lead to
-- decrees at the date (dbo.Fun_Fee_FiatFileValues). Without p_all only those that differ from the value of the
-- person's latest draft (a coding by its cCode, anything else as its trimmed text; a draft without the item
-- counts as empty). Read as the caller: row security keeps it to the session's company.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FiatModification(p_company integer, p_person varchar, p_date varchar,
                                                        p_all boolean)
RETURNS TABLE (BehoofCode integer, BaseDate varchar, FarsiBehoof varchar, Val text)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    WITH draft AS (
        SELECT t.FiatCode FROM Tbl_Fee_TempFiatMaster t
         WHERE t.Company = p_company AND t.PersonelCode = p_person
         ORDER BY t.FiatCode DESC, t.ExecuteDate DESC LIMIT 1)
    SELECT f.BehoofCode, f.BaseDate, f.FarsiBehoof, f.Val
      FROM dbo.Fun_Fee_FiatFileValues(p_company, p_person, p_date) f
      LEFT JOIN draft ON true
      LEFT JOIN Tbl_Fee_TempFiatDetail d ON d.Company = p_company AND d.PersonelCode = p_person
                                        AND d.FiatCode = draft.FiatCode AND d.BehoofCode = f.BehoofCode
     WHERE p_all OR coalesce(f.MainData, '') IS DISTINCT FROM coalesce(btrim(d.FiatValue), '')
     ORDER BY f.BaseDate, f.BehoofCode
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_FiatModification(integer, varchar, varchar, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_FiatModification(integer, varchar, varchar, boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_FiatModification IS
    'A person''s personnel-file changes waiting for a decree (against the latest draft). Read by the draft list.';
