-- The company whose counter row (Main.Tbl_GeneratePK) hands out a table's keys: the caller's own when the
-- key is per company (the table's primary key holds its Company column), 0 when it is table-wide (a
-- primary key without Company, such as the fiscal years' RecNo, which every company's rows share): one
-- counter then serves every company, so that a second company's first row does not take a key the first
-- company's rows hold. A view, or a table without a primary key, keeps the caller's counter.
-- PL/pgSQL keeps the look-up's plan: as a SQL function it was planned at every call (0.09 ms; the
-- pricing run takes keys twice an item, bench_pricing).
CREATE OR REPLACE FUNCTION Main.Fun_KeyCounterCompany(p_company integer, p_schema text, p_table text)
RETURNS integer LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN CASE WHEN EXISTS (
                    SELECT 1 FROM pg_index i
                     WHERE i.indrelid = to_regclass(format('%I.%I', lower(btrim(p_schema, '[] ')),
                                                           lower(btrim(p_table, '[] '))))
                       AND i.indisprimary
                       AND NOT EXISTS (SELECT 1 FROM pg_attribute a
                                        WHERE a.attrelid = i.indrelid AND a.attname = 'company'
                                          AND a.attnum = ANY (i.indkey)))
                THEN 0 ELSE p_company END;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_KeyCounterCompany(integer, text, text) FROM PUBLIC;

COMMENT ON FUNCTION Main.Fun_KeyCounterCompany IS
    'The counter row''s company for a table''s keys: 0 for a table-wide key. Called by Main.Fun_TakeKeys, dbo.ManageDuplicatePK and Sal.SP_ReceiveBaseData.';
