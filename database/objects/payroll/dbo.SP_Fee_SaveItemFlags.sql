-- Writes a salary item's settings flags for an employment type and insurance: the columns given (flag
-- columns of Tbl_Fee_BehoofDetail, never a key) take the values on the dated row p_fromdate, or on a new
-- undated row when p_fromdate is null. It runs with the caller's own rights, so the table's rights and its
-- rules (dbo.Trg_Fee_BehoofDetail_Rules: the right of each column changed, the item kept while in use) hold
-- as for any writer. p_version: the version of the item's settings ('fee.itemsettings') the window read,
-- null when it read none stored; settings changed, made or removed since are refused (SQLSTATE TV001).
-- Returns the settings' version after the write, for the window's next save of the same item.
CREATE OR REPLACE FUNCTION dbo.SP_Fee_SaveItemFlags(p_company integer, p_behoof integer, p_employee integer,
                                                    p_insurance integer, p_fromdate varchar, p_columns text[],
                                                    p_values integer[], p_version bigint DEFAULT NULL)
RETURNS bigint LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_key text[] := ARRAY[p_behoof::text, p_employee::text, p_insurance::text];
    v_rows integer;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF cardinality(p_columns) IS DISTINCT FROM cardinality(p_values) OR cardinality(p_columns) = 0
       OR EXISTS (SELECT 1 FROM unnest(p_columns) c
                   WHERE lower(c) IN ('company', 'behoofcode', 'employeecode', 'codeinsurance', 'fromdate')
                      OR NOT EXISTS (SELECT 1 FROM pg_attribute a
                                      WHERE a.attrelid = 'dbo.tbl_fee_behoofdetail'::regclass
                                        AND a.attname = lower(c) AND a.attnum > 0 AND NOT a.attisdropped)) THEN
        RAISE EXCEPTION 'invalid settings flags %', p_columns USING ERRCODE = 'invalid_parameter_value';
    END IF;
    -- One save of the pair's settings at a time, as the formula's save takes them.
    PERFORM pg_advisory_xact_lock(hashtext('Tbl_Fee_BehoofDetail:' || p_company),
                                  hashtext(p_employee || ':' || p_insurance));
    IF p_version IS NOT NULL OR EXISTS (SELECT 1 FROM Tbl_Fee_BehoofDetail d
                                         WHERE d.Company = p_company AND d.BehoofCode = p_behoof
                                           AND d.EmployeeCode = p_employee AND d.CodeInsurance = p_insurance) THEN
        PERFORM Main.SP_CheckRecordVersion('fee.itemsettings', p_company, v_key, p_version);
    END IF;
    IF p_fromdate IS NULL THEN
        EXECUTE format('INSERT INTO Tbl_Fee_BehoofDetail (%s, Company, BehoofCode, EmployeeCode, CodeInsurance)'
                       ' VALUES (%s, $2, $3, $4, $5)',
                       (SELECT string_agg(format('%I', lower(c)), ', ' ORDER BY n)
                          FROM unnest(p_columns) WITH ORDINALITY u(c, n)),
                       (SELECT string_agg(format('$1[%s]', n), ', ' ORDER BY n)
                          FROM unnest(p_columns) WITH ORDINALITY u(c, n)))
            USING p_values, p_company, p_behoof, p_employee, p_insurance;
    ELSE
        EXECUTE format('UPDATE Tbl_Fee_BehoofDetail SET %s WHERE Company = $2 AND BehoofCode = $3'
                       ' AND EmployeeCode = $4 AND CodeInsurance = $5 AND FromDate = $6',
                       (SELECT string_agg(format('%I = $1[%s]', lower(c), n), ', ' ORDER BY n)
                          FROM unnest(p_columns) WITH ORDINALITY u(c, n)))
            USING p_values, p_company, p_behoof, p_employee, p_insurance, p_fromdate;
        GET DIAGNOSTICS v_rows = ROW_COUNT;
        IF v_rows = 0 THEN
            RAISE EXCEPTION 'ردیف مورد نظر وجود ندارد.' USING ERRCODE = 'no_data_found';
        END IF;
    END IF;
    RETURN Main.Fun_RecordVersion('fee.itemsettings', p_company, v_key);
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Fee_SaveItemFlags(integer, integer, integer, integer, varchar, text[], integer[], bigint)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Fee_SaveItemFlags(integer, integer, integer, integer, varchar, text[], integer[],
                                                   bigint) TO tarvanel_user;

COMMENT ON FUNCTION dbo.SP_Fee_SaveItemFlags IS
    'Writes a salary item''s settings flags of a dated row (or a new row) under the record version; returns the new version. Called by the item properties and all-settings windows.';
