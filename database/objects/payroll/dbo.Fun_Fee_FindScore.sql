-- The value of a score item in its score table (the item's LinkedCodingTable, a definition of the company)
-- for a person's two answers: p_data1 and p_data2 are the codes of the rows of the table's first and second
-- detail sources (a coding's cCode, a catalogue row's key), '-1' or empty for none (any row of the second
-- source then). A cell matches when its first detail is that row, or a coding range (cField1 to cField2)
-- that holds p_data1 as a number; an exact row wins over a range. The grouping sources filter the cells: the
-- insurance table by p_insurance, the employment-type table by p_employee, a coding type by the coding the
-- person's latest decree chose for the coding item linked to it (none: no cell); other sources do not
-- filter. No table, no cell: 0. Read as the caller: row security keeps it to the session's company.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FindScore(p_company integer, p_behoof integer, p_person varchar,
                                                 p_employee integer, p_insurance integer, p_data1 text,
                                                 p_data2 text)
RETURNS numeric LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_def Main.Tbl_DefineTables;
    v_headers integer[];
    v_filter text[] := ARRAY[NULL, NULL, NULL, NULL]::text[];
    v_table text;
    v_data1 text := coalesce(nullif(btrim(p_data1), ''), '-1');
    v_data2 text := coalesce(nullif(btrim(p_data2), ''), '-1');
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
        ELSE
            SELECT lower(TableNameEN) INTO v_table FROM Rpt.Tbl_CatalogTables WHERE RecNo = v_headers[n];
            v_filter[n] := CASE WHEN v_table IN ('dbo.tbl_fee_defineinsurance', 'tbl_fee_defineinsurance')
                                    THEN p_insurance::text
                                WHEN v_table IN ('dbo.tbl_fee_defineemployeetype', 'tbl_fee_defineemployeetype')
                                    THEN p_employee::text END;
        END IF;
    END LOOP;
    SELECT f.FormValue INTO v_value
      FROM Main.Tbl_FormsData f
      LEFT JOIN Main.Tbl_Codings c1 ON v_def.TblDetail1 > 100000 AND c1.Company = f.Company
                                   AND c1.cType = v_def.TblDetail1 AND f.D1 ~ '^[0-9]{1,9}$' AND c1.ID = f.D1::integer
      LEFT JOIN Main.Tbl_Codings c2 ON v_def.TblDetail2 > 100000 AND c2.Company = f.Company
                                   AND c2.cType = v_def.TblDetail2 AND f.D2 ~ '^[0-9]{1,9}$' AND c2.ID = f.D2::integer
      CROSS JOIN LATERAL (
          SELECT CASE WHEN v_def.TblDetail1 > 100000 THEN c1.cCode::text ELSE f.D1 END = v_data1 AS exact,
                 v_def.TblDetail1 > 100000 AND v_data1 ~ '^-?[0-9]+(\.[0-9]+)?$'
                     AND btrim(c1.cField1) ~ '^-?[0-9]+(\.[0-9]+)?$' AND btrim(c1.cField2) ~ '^-?[0-9]+(\.[0-9]+)?$'
                     AND v_data1::numeric BETWEEN btrim(c1.cField1)::numeric AND btrim(c1.cField2)::numeric
                     AS ranged) k
     WHERE f.Company = p_company AND f.RefTable = v_def.ID
       AND (k.exact OR k.ranged)
       AND (v_data2 = '-1' OR CASE WHEN v_def.TblDetail2 > 100000 THEN c2.cCode::text ELSE f.D2 END = v_data2)
       AND (v_filter[1] IS NULL OR f.H1 = v_filter[1]) AND (v_filter[2] IS NULL OR f.H2 = v_filter[2])
       AND (v_filter[3] IS NULL OR f.H3 = v_filter[3]) AND (v_filter[4] IS NULL OR f.H4 = v_filter[4])
     ORDER BY k.exact DESC, f.ID
     LIMIT 1;
    RETURN coalesce(v_value, 0);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_FindScore(integer, integer, varchar, integer, integer, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_FindScore(integer, integer, varchar, integer, integer, text, text)
    TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_FindScore IS
    'A score item''s value in its score table for a person''s two answers. Read by dbo.Fun_Fee_PersonelScores.';
