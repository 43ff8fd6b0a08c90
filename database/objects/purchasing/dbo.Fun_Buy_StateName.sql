-- The name of a service purchase document state, as the document list's state filter shows it.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_StateName(p_state integer)
RETURNS text LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE p_state WHEN 1 THEN 'موقت' WHEN 2 THEN 'تایید' WHEN 3 THEN 'قیمت گذاری'
                        WHEN 4 THEN 'سند تکمیل نشده' WHEN 5 THEN 'سند حسابداری' ELSE '' END
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_StateName(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Buy_StateName IS
    'The name of a service purchase document state. Called by the service purchase state triggers, save and list.';
