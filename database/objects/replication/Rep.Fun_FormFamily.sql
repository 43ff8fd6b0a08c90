-- The form family (the first five characters of a form code) whose server-access rule governs a table's
-- records: warehouse documents, sale documents and accounting vouchers, header and lines alike. Other
-- tables have no rule of their own.
CREATE OR REPLACE FUNCTION Rep.Fun_FormFamily(p_schema text, p_table text)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE lower(p_schema) || '.' || lower(p_table)
               WHEN 'dbo.tbl_clr_headdocument' THEN '01005' WHEN 'dbo.tbl_clr_detaildocument' THEN '01005'
               WHEN 'sal.tbl_headdocument' THEN '02009' WHEN 'sal.tbl_detaildocument' THEN '02009'
               WHEN 'dbo.tbl_acc_headdocumentaccounting' THEN '03003'
               WHEN 'dbo.tbl_acc_detaildocumentaccounting' THEN '03003' END
$$;
REVOKE ALL ON FUNCTION Rep.Fun_FormFamily(text, text) FROM PUBLIC;
COMMENT ON FUNCTION Rep.Fun_FormFamily IS
    'The form family whose server-access rule governs a table. Called by Rep.Fun_FormRule''s callers.';
