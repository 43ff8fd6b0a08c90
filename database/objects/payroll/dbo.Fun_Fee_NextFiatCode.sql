-- The next decree number of a person: one above the highest of its decrees and drafts, so a draft keeps,
-- when approved, the number it was given and no decree takes a pending draft's. Callers hold the person's
-- row locked (FOR UPDATE) so two saves for one person take turns.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_NextFiatCode(p_company integer, p_person varchar)
RETURNS integer LANGUAGE sql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
    SELECT greatest(
        (SELECT max(FiatCode) FROM Tbl_Fee_FiatMaster WHERE Company = p_company AND PersonelCode = p_person),
        (SELECT max(FiatCode) FROM Tbl_Fee_TempFiatMaster WHERE Company = p_company AND PersonelCode = p_person),
        0) + 1
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_NextFiatCode(integer, varchar) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Fee_NextFiatCode IS
    'A person''s next decree number over decrees and drafts. Called by dbo.SP_Fee_SaveFiat and dbo.SP_Fee_FiatGroupIssue.';
