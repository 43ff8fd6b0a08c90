-- Links the session company's rows named by code to the head company's rows named by code, one row of an
-- imported workbook at a time (p_rows: a JSON array of {Row, Code, StandardCode, CodingType}; the coding
-- type, when given, names the detail kind at the detail level), through Acc.Sp_LinkingStandardCode's rules
-- (its rights, levels and the head company's rows). Each row that is not linked comes back with its
-- message: no such unlinked own row, no such standard row, a refusal of the link, or, for a Moein of
-- another detail structure, the pair (RecNo, StandardRecNo) left for the structure's alignment.
CREATE OR REPLACE FUNCTION Acc.Sp_LinkingStandardCodeRows(p_company integer, p_level integer, p_rows jsonb)
RETURNS TABLE ("Row" integer, Message text, RecNo integer, StandardRecNo integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_line record;
    v_found record;
    v_own integer;
    v_own_formal varchar;
    v_standard integer;
    v_standard_formal varchar;
BEGIN
    PERFORM Acc.Fun_RequireLedgerRight(p_company, CASE WHEN p_level = 6 THEN 11009 ELSE 11011 END);
    FOR v_line IN SELECT x."Row", btrim(x."Code") AS Code, btrim(x."StandardCode") AS StandardCode,
                         nullif(btrim(x."CodingType"), '') AS CodingType
                    FROM jsonb_to_recordset(coalesce(p_rows, '[]')) AS x("Row" integer, "Code" text,
                                                                         "StandardCode" text, "CodingType" text)
                   ORDER BY x."Row" LOOP
        -- The unlinked own row of the code and the standard row of the standard code, in one reading.
        v_own := NULL;
        v_standard := NULL;
        FOR v_found IN SELECT DISTINCT ON (r.Side) r.Side, r.RecNo, r.TypeFormal
                         FROM dbo.Fun_Arm_CodingRows(p_company, p_level) r
                        WHERE (r.Side = 1 AND r.Code = v_line.Code OR r.Side = 2 AND r.Code = v_line.StandardCode)
                          AND (p_level <> 3 OR v_line.CodingType IS NULL OR r.TypeFormal = v_line.CodingType)
                        ORDER BY r.Side, r.RecNo LOOP
            IF v_found.Side = 1 THEN
                v_own := v_found.RecNo;
                v_own_formal := v_found.TypeFormal;
            ELSE
                v_standard := v_found.RecNo;
                v_standard_formal := v_found.TypeFormal;
            END IF;
        END LOOP;
        IF v_own IS NULL THEN
            RETURN QUERY SELECT v_line."Row", 'کد ' || v_line.Code || ' یافت نشد یا ارتباط دارد', NULL::integer,
                                NULL::integer;
            CONTINUE;
        END IF;
        IF v_standard IS NULL THEN
            RETURN QUERY SELECT v_line."Row", 'کد استاندارد ' || v_line.StandardCode || ' یافت نشد', NULL::integer,
                                NULL::integer;
            CONTINUE;
        END IF;
        IF p_level = 2 AND v_own_formal IS DISTINCT FROM v_standard_formal THEN
            RETURN QUERY SELECT v_line."Row", 'ساختار ارتباط تفصیلی معین با معین استاندارد متفاوت است'::text,
                                v_own, v_standard;
            CONTINUE;
        END IF;
        BEGIN
            PERFORM Acc.Sp_LinkingStandardCode(p_company, p_level, 1, ARRAY[v_own], v_standard);
        EXCEPTION WHEN check_violation OR no_data_found OR foreign_key_violation OR unique_violation THEN
            RETURN QUERY SELECT v_line."Row", SQLERRM, NULL::integer, NULL::integer;
        END;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Acc.Sp_LinkingStandardCodeRows(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Acc.Sp_LinkingStandardCodeRows(integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Acc.Sp_LinkingStandardCodeRows IS
    'Links an imported workbook''s rows by code to the standard chart, each row''s refusal returned. Called by the standard-coding window.';
