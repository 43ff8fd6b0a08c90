-- A workbook row's values for a personnel form as its save takes them: a coding item's cell holds the
-- coding's code, which becomes the coding's key in the item's coding type (any other cell stays as it is).
CREATE OR REPLACE FUNCTION dbo.Fun_Fee_FormImportValues(p_company integer, p_form integer, p_values jsonb)
RETURNS jsonb LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT coalesce(p_values, '{}'::jsonb) || coalesce(jsonb_object_agg(i.RefBehoof::text, c.ID::text), '{}'::jsonb)
      FROM Main.Tbl_FormItems i
      JOIN Tbl_Fee_BehoofMaster b ON b.Company = i.Company AND b.BehoofCode = i.RefBehoof
      JOIN Main.Tbl_Codings c ON c.Company = i.Company AND c.cType = b.LinkedCodingTable
     WHERE i.Company = p_company AND i.RefForm = p_form AND b.INTypeIndex = 7
       AND btrim(p_values ->> i.RefBehoof::text) ~ '^[0-9]{1,9}$'
       AND c.cCode = btrim(p_values ->> i.RefBehoof::text)::integer
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Fee_FormImportValues(integer, integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Fee_FormImportValues IS
    'A workbook row''s form values with codings by their keys. Called by the personnel records imports.';
