-- The value of a score item in its score table (the item's LinkedCodingTable, a definition of the company)
-- for a person's two answers at a date: p_data1 and p_data2 are the codes of the rows of the table's first
-- and second detail sources (a coding's cCode, a catalogue row's key), '-1' for none (any row of the second
-- source then). A cell matches when its first detail is that row, or a coding range (cField1 to cField2)
-- that holds p_data1 as a number; an exact row wins over a range.
-- With p_data2 empty and a second detail source, the value is instead a sum: over the cells whose second
-- detail is p_data1 and whose first detail is one of the person's answers to item 87 (the old program's
-- fixed item), summed a grouping at a time, the first grouping.
-- The grouping sources filter the cells: the insurance table by p_insurance, the employment-type table by
-- p_employee, the yearly insurance table by the date's year (when it has the insurance's row of that
-- year), the dated catalogue table (number 7) by the key of its company's latest row dated not after the
-- date, a coding type by the coding the person's latest decree chose for the coding item linked to it
-- (none: '-1'); other sources do not filter. A grouping that finds no value, or no table: 0. Read as the
-- caller: row security keeps it to the session's company.
DROP FUNCTION IF EXISTS dbo.Fun_Fee_FindScore(integer, integer, varchar, integer, integer, text, text);
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FindScore(p_company integer, p_behoof integer, p_person varchar,
                                                 p_employee integer, p_insurance integer, p_date varchar,
                                                 p_data1 text, p_data2 text)
RETURNS numeric LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_def Main.Tbl_DefineTables;
    v_headers integer[];
    v_filter text[] := ARRAY[NULL, NULL, NULL, NULL]::text[];
    v_table text;
    v_key text;
    v_data1 text := coalesce(nullif(btrim(p_data1), ''), '-1');
    v_data2 text := coalesce(nullif(btrim(p_data2), ''), '-1');
    v_year integer := CASE WHEN p_date ~ '^[0-9]{4}/' THEN left(p_date, 4)::integer END;
    v_answers text[];
    v_value numeric;
BEGIN
    SELECT t.* INTO v_def
      FROM Tbl_Fee_BehoofMaster m
      JOIN Main.Tbl_DefineTables t ON t.TblSystem = m.Company AND t.ID = m.LinkedCodingTable
     WHERE m.Company = p_company AND m.BehoofCode = p_behoof AND m.INTypeIndex = 11;
    IF v_def.ID IS NULL THEN
        RETURN 0;
    END IF;
    v_headers := ARRAY[v_def.TblHeader1, v_def.TblHeader2, v_def.TblHeader3, v_def.TblHeader4];
    FOR n IN 1 .. 4 LOOP
        CONTINUE WHEN v_headers[n] <= 0;
        IF v_headers[n] > 100000 THEN
            v_filter[n] := coalesce((SELECT c.ID::text
                               FROM Tbl_Fee_FiatDetail d
                               JOIN Tbl_Fee_BehoofMaster b ON b.Company = d.Company AND b.BehoofCode = d.BehoofCode
                                                          AND b.INTypeIndex = 7 AND b.LinkedCodingTable = v_headers[n]
                               JOIN Main.Tbl_Codings c ON c.Company = d.Company AND c.cType = v_headers[n]
                                                      AND c.cCode::text = btrim(d.FiatValue)
                              WHERE d.Company = p_company AND d.PersonelCode = p_person
                              ORDER BY d.FiatCode DESC, d.BehoofCode LIMIT 1), '-1');
            CONTINUE;
        END IF;
        SELECT lower(TableNameEN) INTO v_table FROM Rpt.Tbl_CatalogTables WHERE RecNo = v_headers[n];
        IF v_table IN ('dbo.tbl_fee_defineinsurance', 'tbl_fee_defineinsurance') THEN
            v_filter[n] := p_insurance::text;
        ELSIF v_table IN ('dbo.tbl_fee_defineemployeetype', 'tbl_fee_defineemployeetype') THEN
            v_filter[n] := p_employee::text;
        ELSIF v_table IN ('dbo.tbl_fee_insurancetable', 'tbl_fee_insurancetable') THEN
            v_filter[n] := (SELECT y.Year::text FROM Tbl_Fee_InsuranceTable y
                             WHERE y.Company = p_company AND y.CodeInsurance = p_insurance AND y.Year = v_year);
            IF v_filter[n] IS NULL THEN
                RETURN 0;
            END IF;
        ELSIF v_headers[n] = 7 AND to_regclass(v_table) IS NOT NULL THEN
            -- The names come from the catalogue and the database's own key, quoted; the values are bound.
            -- A table without the columns, or one the caller may not read, gives no value.
            v_key := Main.Fun_GetPrimaryColumnName('', v_table);
            IF v_key IS NOT NULL THEN
                BEGIN
                    EXECUTE format('SELECT %I::text FROM %s WHERE Company = $1 AND FulDate <= $2'
                                   ' ORDER BY FulDate DESC LIMIT 1', v_key, to_regclass(v_table))
                       INTO v_key USING p_company, p_date;
                EXCEPTION WHEN undefined_column OR insufficient_privilege OR undefined_function THEN
                    v_key := NULL;
                END;
                v_filter[n] := v_key;
            END IF;
            IF v_key IS NULL THEN
                RETURN 0;
            END IF;
        END IF;
    END LOOP;
    IF nullif(btrim(p_data2), '') IS NULL AND v_def.TblDetail2 <> -1 THEN
        v_answers := ARRAY['-1'] || ARRAY(
            SELECT CASE WHEN v_def.TblDetail1 > 100000 THEN c.cCode::text ELSE btrim(d.Data) END
              FROM Main.Tbl_FormsObjectData d
              LEFT JOIN Main.Tbl_Codings c ON v_def.TblDetail1 > 100000 AND c.Company = d.Company
                                          AND c.cType = v_def.TblDetail1 AND d.Data ~ '^[0-9]{1,9}$'
                                          AND c.ID = d.Data::integer
             WHERE d.Company = p_company AND d.RefRecNo = p_person AND d.RefBehoof = 87);
        SELECT sum(x.FormValue) INTO v_value
          FROM dbo.Fun_Fee_ScoreCells(p_company, v_def.ID, v_def.TblDetail1, v_def.TblDetail2, v_filter) x
         WHERE x.Code2 = v_data1 AND x.Code1 = ANY (v_answers)
         GROUP BY x.H1, x.H2, x.H3, x.H4
         ORDER BY x.H1, x.H2, x.H3, x.H4
         LIMIT 1;
        RETURN coalesce(v_value, 0);
    END IF;
    SELECT x.FormValue INTO v_value
      FROM dbo.Fun_Fee_ScoreCells(p_company, v_def.ID, v_def.TblDetail1, v_def.TblDetail2, v_filter) x
     CROSS JOIN LATERAL (
          SELECT coalesce(x.Code1 = v_data1, false) AS exact,
                 v_data1 ~ '^-?[0-9]+(\.[0-9]+)?$' AND v_data1::numeric BETWEEN x.From1 AND x.To1 AS ranged) k
     WHERE (k.exact OR k.ranged) AND (v_data2 = '-1' OR x.Code2 = v_data2)
     ORDER BY k.exact DESC, x.ID
     LIMIT 1;
    RETURN coalesce(v_value, 0);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_FindScore(integer, integer, varchar, integer, integer, varchar, text, text)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_FindScore(integer, integer, varchar, integer, integer, varchar, text, text)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_FindScore IS
    'A score item''s value in its score table for a person''s two answers at a date. Read by dbo.Fun_Fee_PersonelScores.';
