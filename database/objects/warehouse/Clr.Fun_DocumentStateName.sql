-- The text a warehouse document state shows (the header list's), for the messages that name it.
CREATE OR REPLACE FUNCTION Clr.Fun_DocumentStateName(p_state integer)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_state WHEN 2 THEN 'تایید' WHEN 3 THEN 'قیمت گذاری' WHEN 4 THEN 'سند تکمیل نشده'
                        WHEN 5 THEN 'سند حسابداری' ELSE 'موقت' END
$$;

COMMENT ON FUNCTION Clr.Fun_DocumentStateName IS
    'The shown text of a warehouse document state. Called by the document state rules and the save.';
