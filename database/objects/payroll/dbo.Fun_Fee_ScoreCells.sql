-- The cells of a company's score table kept by the grouping filter (one value a header, null for none): each
-- cell with its headers, value and the codes of its two details (a coding's cCode for a coding type, the
-- stored key otherwise), and the range of its first detail's coding (cField1 to cField2) when both read as
-- numbers. Read as the caller: row security keeps it to the session's company.
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_ScoreCells(p_company integer, p_table integer, p_detail1 integer,
                                                  p_detail2 integer, p_filter text[])
RETURNS TABLE (ID bigint, H1 text, H2 text, H3 text, H4 text, FormValue numeric, Code1 text, Code2 text,
               From1 numeric, To1 numeric)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT f.ID, f.H1, f.H2, f.H3, f.H4, f.FormValue,
           CASE WHEN p_detail1 > 100000 THEN c1.cCode::text ELSE f.D1 END,
           CASE WHEN p_detail2 > 100000 THEN c2.cCode::text ELSE f.D2 END,
           CASE WHEN btrim(c1.cField1) ~ '^-?[0-9]+(\.[0-9]+)?$' AND btrim(c1.cField2) ~ '^-?[0-9]+(\.[0-9]+)?$'
                THEN btrim(c1.cField1)::numeric END,
           CASE WHEN btrim(c1.cField1) ~ '^-?[0-9]+(\.[0-9]+)?$' AND btrim(c1.cField2) ~ '^-?[0-9]+(\.[0-9]+)?$'
                THEN btrim(c1.cField2)::numeric END
      FROM Main.Tbl_FormsData f
      LEFT JOIN Main.Tbl_Codings c1 ON p_detail1 > 100000 AND c1.Company = f.Company AND c1.cType = p_detail1
                                   AND f.D1 ~ '^[0-9]{1,9}$' AND c1.ID = f.D1::integer
      LEFT JOIN Main.Tbl_Codings c2 ON p_detail2 > 100000 AND c2.Company = f.Company AND c2.cType = p_detail2
                                   AND f.D2 ~ '^[0-9]{1,9}$' AND c2.ID = f.D2::integer
     WHERE f.Company = p_company AND f.RefTable = p_table
       AND (p_filter[1] IS NULL OR f.H1 = p_filter[1]) AND (p_filter[2] IS NULL OR f.H2 = p_filter[2])
       AND (p_filter[3] IS NULL OR f.H3 = p_filter[3]) AND (p_filter[4] IS NULL OR f.H4 = p_filter[4])
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_ScoreCells(integer, integer, integer, integer, text[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Fee_ScoreCells(integer, integer, integer, integer, text[]) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Fee_ScoreCells IS
    'A score table''s cells under a grouping filter, with their detail codes. Read by dbo.Fun_Fee_FindScore.';
