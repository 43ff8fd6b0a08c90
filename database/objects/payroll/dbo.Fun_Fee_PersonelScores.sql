-- The company's score items (input kind 11) with a person's score at a date, for holders of the personnel
-- window's right (663). The person's employment type and insurance are those of the file at the date
-- (dbo.Fun_Fee_TypeItems, dbo.Fun_Fee_FiatFileValues). An item whose score table has a detail source that an
-- item answers (the item linked to that coding type or catalogue table, or the coding type's related item)
-- takes its score from the table (dbo.Fun_Fee_FindScore) with the person's answers, '-1' for one the file
-- lacks; any other item returns its formula and ceiling in force for the type and insurance, which the
-- caller computes (Score null). Without a type or insurance at the date no item has a score.
-- For a formula that names an item, each item also gives its kind (BehoofTypeIndex), whether its settings
-- row in force has a formula (HasFormula) and the year coefficient affects it (HasCoef), and the yearly
-- insurance table's coefficient of the date's year (YearCoef, null when the table has none).
DROP FUNCTION IF EXISTS dbo.Fun_Fee_PersonelScores(integer, varchar, varchar);
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_PersonelScores(p_company integer, p_person varchar, p_date varchar)
RETURNS TABLE (BehoofCode integer, FarsiBehoof varchar, LatinBehoof varchar, ScoreBehoofCode1 integer,
               ScoreBehoofCode2 integer, Data1 text, Data2 text, Score numeric, FormulList text,
               FormulCeil text, EmployeeCode integer, CodeInsurance integer, BehoofTypeIndex smallint,
               HasFormula boolean, HasCoef boolean, YearCoef numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_employee integer;
    v_insurance integer;
BEGIN
    IF NOT (Main.Fun_IsInstallationRole() OR Main.Fun_HasRight(663)) THEN
        RAISE EXCEPTION 'permission denied: the personnel scores need right 663'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT max(CASE WHEN f.BehoofCode = t.BehoofEmployee AND f.MainData ~ '^[0-9]{1,9}$' THEN f.MainData::integer END),
           max(CASE WHEN f.BehoofCode = t.BehoofInsurance AND f.MainData ~ '^[0-9]{1,9}$' THEN f.MainData::integer END)
      INTO v_employee, v_insurance
      FROM dbo.Fun_Fee_TypeItems(p_company) t
      JOIN dbo.Fun_Fee_FiatFileValues(p_company, p_person, p_date) f
        ON f.BehoofCode IN (t.BehoofEmployee, t.BehoofInsurance);
    RETURN QUERY
    WITH fv AS (SELECT * FROM dbo.Fun_Fee_FiatFileValues(p_company, p_person, p_date)),
    items AS (
        SELECT m.BehoofCode, m.FarsiBehoof, m.LatinBehoof, m.BehoofTypeIndex, t.TblDetail1, t.TblDetail2,
               (SELECT coalesce((SELECT r.BehoofCode FROM Tbl_Fee_BehoofMaster r JOIN Main.Tbl_CodingTypes ct
                                     ON ct.ID = t.TblDetail1 AND r.BehoofCode = ct.ctRelated
                                  WHERE r.Company = m.Company AND coalesce(ct.ctRelated, 0) > 0),
                                (SELECT min(r.BehoofCode) FROM Tbl_Fee_BehoofMaster r
                                  WHERE r.Company = m.Company AND r.INTypeIndex = 7
                                    AND r.LinkedCodingTable = t.TblDetail1 AND t.TblDetail1 > 0), 0)) AS Answer1,
               (SELECT coalesce((SELECT r.BehoofCode FROM Tbl_Fee_BehoofMaster r JOIN Main.Tbl_CodingTypes ct
                                     ON ct.ID = t.TblDetail2 AND r.BehoofCode = ct.ctRelated
                                  WHERE r.Company = m.Company AND coalesce(ct.ctRelated, 0) > 0),
                                (SELECT min(r.BehoofCode) FROM Tbl_Fee_BehoofMaster r
                                  WHERE r.Company = m.Company AND r.INTypeIndex = 7
                                    AND r.LinkedCodingTable = t.TblDetail2 AND t.TblDetail2 > 0), 0)) AS Answer2
          FROM Tbl_Fee_BehoofMaster m
          LEFT JOIN Main.Tbl_DefineTables t ON t.TblSystem = m.Company AND t.ID = m.LinkedCodingTable
         WHERE m.Company = p_company AND m.INTypeIndex = 11)
    SELECT i.BehoofCode, i.FarsiBehoof::varchar, i.LatinBehoof::varchar, i.Answer1, i.Answer2,
           a.Data1, a.Data2,
           CASE WHEN v_employee IS NULL OR v_insurance IS NULL OR (i.Answer1 = 0 AND i.Answer2 = 0) THEN NULL
                ELSE dbo.Fun_Fee_FindScore(p_company, i.BehoofCode, p_person, v_employee, v_insurance,
                                           p_date, a.Data1, a.Data2) END,
           CASE WHEN v_employee IS NOT NULL AND v_insurance IS NOT NULL AND i.Answer1 = 0 AND i.Answer2 = 0
                THEN d.FormulList END,
           CASE WHEN v_employee IS NOT NULL AND v_insurance IS NOT NULL AND i.Answer1 = 0 AND i.Answer2 = 0
                THEN d.FormulCeil END,
           v_employee, v_insurance, i.BehoofTypeIndex::smallint, coalesce(btrim(d.FormulList), '') <> '',
           coalesce(d.HasCoef, 0) <> 0,
           (SELECT y.YearCoef FROM Tbl_Fee_InsuranceTable y
             WHERE y.Company = p_company AND y.CodeInsurance = v_insurance
               AND p_date ~ '^[0-9]{4}/' AND y.Year = left(p_date, 4)::integer)
      FROM items i
      CROSS JOIN LATERAL (
          SELECT coalesce((SELECT f.MainData FROM fv f WHERE f.BehoofCode = i.Answer1 LIMIT 1), '-1') AS Data1,
                 coalesce((SELECT f.MainData FROM fv f WHERE f.BehoofCode = i.Answer2 LIMIT 1), '-1') AS Data2) a
      LEFT JOIN LATERAL (
          SELECT x.FormulList, x.FormulCeil, x.HasCoef FROM Tbl_Fee_BehoofDetail x
           WHERE x.Company = p_company AND x.BehoofCode = i.BehoofCode AND x.EmployeeCode = v_employee
             AND x.CodeInsurance = v_insurance AND x.FromDate <= p_date
           ORDER BY x.FromDate DESC LIMIT 1) d ON true
     ORDER BY i.BehoofCode;
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_PersonelScores(integer, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_PersonelScores(integer, varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_PersonelScores IS
    'The score items with a person''s scores at a date (table lookups here, formulas to compute). Read by the personnel scores view.';
