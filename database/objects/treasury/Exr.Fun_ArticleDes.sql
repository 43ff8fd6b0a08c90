-- The description of an automatic treasury article: the company's template of the item (debit or credit
-- side) rendered over the row's fields by the shared renderer; without a template, the standard "not
-- defined" text of the side (one text for received cheques).
CREATE OR REPLACE FUNCTION Exr.Fun_ArticleDes(p_company integer, p_item integer, p_debit boolean, p_cheque boolean,
                                              p_row jsonb)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_tokens jsonb;
BEGIN
    SELECT CASE WHEN p_debit THEN d.ENDebtor ELSE d.ENCreditor END INTO v_tokens
      FROM Exr.Tbl_DesAccounting d WHERE d.Company = p_company AND d.IndexItems = p_item;
    IF coalesce(jsonb_array_length(v_tokens), 0) = 0 THEN
        RETURN CASE WHEN p_cheque THEN 'شرح معرفی نشده است'
                    WHEN p_debit THEN 'شرح بدهکار معرفی نشده است' ELSE 'شرح بستانکار معرفی نشده است' END;
    END IF;
    RETURN Main.Fun_DesRender(v_tokens, p_row);
END $$;

COMMENT ON FUNCTION Exr.Fun_ArticleDes IS
    'The description of an automatic treasury article from its template. Called by Exr.SP_AutoSendAccountingDocuments.';
