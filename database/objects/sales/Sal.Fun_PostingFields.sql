-- The fields a sales voucher line's description template may name (Sal.Fun_PostingFieldValues), by the
-- names the templates use, as one object per line for Main.Fun_DesRender.
DROP FUNCTION IF EXISTS Sal.Fun_PostingFields(integer, bigint[], integer[], integer[]);
CREATE FUNCTION Sal.Fun_PostingFields(p_company integer, p_keys bigint[], p_recnos integer[], p_drecnos integer[])
RETURNS TABLE (Key bigint, Fields jsonb)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT v.Key, jsonb_build_object(
               'FinalNo', v.FinalNo, 'DocumentDate', v.DocumentDate, 'AdvertNo', v.AdvertNo,
               'AdvertName', v.AdvertName, 'CustomerCode', v.CustomerCode, 'CustomerName', v.CustomerName,
               'CodeObject', v.CodeObject, 'NameObject', v.NameObject, 'NameScruple', v.NameScruple, 'Qty', v.Qty,
               'Rate', v.Rate, 'Des', v.Des, 'CodeProject', v.CodeProject, 'NameProject', v.NameProject)
      FROM Sal.Fun_PostingFieldValues(p_company, p_keys, p_recnos, p_drecnos) v;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_PostingFields(integer, bigint[], integer[], integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_PostingFields(integer, bigint[], integer[], integer[]) IS
    'The description fields of sale documents'' voucher lines (document or row) as one object per line, by the keys given, for Main.Fun_DesRender.';
