-- What a warehouse row made of a daily report's product row (p_tag 5) or consumption row (6) adds to its
-- line for dbo.SP_Por_IssueDocument so that it carries the row's attributes and serials: nothing when the
-- row has neither.
CREATE OR REPLACE FUNCTION dbo.Fun_Por_RowSpecialLink(p_company integer, p_tag integer, p_key integer)
RETURNS jsonb LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM Clr.Tbl_DetailDocumentSpecial s
                              WHERE s.Company = p_company AND s.TagSystem = p_tag
                                AND (CASE WHEN p_tag = 5 THEN s.RefProdObject ELSE s.RefWasterObject END) = p_key)
                  OR EXISTS (SELECT 1 FROM Tbl_Clr_SerialObject s
                              WHERE s.Company = p_company AND s.TagSystem = CASE WHEN p_tag = 5 THEN 4 ELSE 3 END
                                AND s.RefDRecNoClr = p_key)
                THEN jsonb_build_object('SpecialTag', p_tag, 'SpecialKey', p_key)
                ELSE '{}'::jsonb END
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Por_RowSpecialLink(integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Por_RowSpecialLink IS
    'Links a daily report row''s warehouse line to its attributes and serials. Called by dbo.SP_Por_SaveDocInCellar.';
