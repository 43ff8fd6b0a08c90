-- The text a sale document or row status shows (the header list's), for the messages that name it.
CREATE OR REPLACE FUNCTION Sal.Fun_StatusName(p_status integer)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_status WHEN 0 THEN 'یادداشت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'ابطال' WHEN 4 THEN 'اختتام'
                         ELSE 'موقت' END
$$;

COMMENT ON FUNCTION Sal.Fun_StatusName IS
    'The shown text of a sale document status. Called by the sale document state rules.';
